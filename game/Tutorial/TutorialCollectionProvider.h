#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class TutorialController;
class TutorialStepsCollection;

// Makes the scene's tutorials from their templates and registers them with the controller one frame
// later.
class TutorialCollectionProvider final : public engine::scene::Component {
public:
    // Template names, in order.
    std::vector<std::string> _tutorialPrefabs;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

    const std::vector<engine::scene::Handle<TutorialStepsCollection>>& TutorialInstances() const {
        return _tutorialInstances;
    }

private:
    void Register();

    engine::di::Container* _container = nullptr;
    TutorialController* _tutorialController = nullptr;
    std::vector<engine::scene::Handle<TutorialStepsCollection>> _tutorialInstances;
};

} // namespace game
