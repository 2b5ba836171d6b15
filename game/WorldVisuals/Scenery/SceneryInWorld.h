#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"

#include <string>
#include <utility>

namespace engine::di {
class Container;
}

namespace game {

// Builds the loaded scenery's template into the room, with injection, and builds it again after every
// scenery change (the previous one is destroyed).
class SceneryInWorld : public engine::scene::Component {
public:
    // Editor values: where the scenery is built, and the template of each scenery.
    void SetSceneryParent(engine::scene::GameObject* parent) { _sceneryParent = parent; }
    void SetSceneryTemplates(std::string defaultScenery, std::string kitchenScenery,
                             std::string bathroomScenery) {
        _defaultScenery = std::move(defaultScenery);
        _kitchenScenery = std::move(kitchenScenery);
        _bathroomScenery = std::move(bathroomScenery);
    }

    // The scenery built now, or nullptr.
    engine::scene::GameObject* LoadedSceneryObject() const { return _loadedSceneryObject.Get(); }

    // Destroys the built scenery and builds the one of the loaded type. Throws std::invalid_argument
    // ("sceneryType") for a type without a template.
    void ReloadScenery();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    const std::string& TemplateFor(SceneryType sceneryType) const;
    void OnSceneryChanged(SceneryLoader* sender, const engine::EmptyArgs& args);

    engine::scene::Handle<engine::scene::GameObject> _sceneryParent;
    std::string _defaultScenery;
    std::string _kitchenScenery;
    std::string _bathroomScenery;
    engine::di::Container* _container = nullptr;
    SceneryLoader* _sceneryLoader = nullptr;
    engine::scene::Handle<engine::scene::GameObject> _loadedSceneryObject;
};

} // namespace game
