#pragma once

#include "engine/render/MeshOutline.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/World/Interactable/IWorldInteractable.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class WorldInteractableObjectListener;

// A touchable room object: it is usable while one of its listeners is, and a touch reaches every usable
// listener in registration order. While usable it outlines its meshes in yellow, the outline's width
// pulsing between 5 and 8 pixels every 2 seconds of game time.
class WorldInteractableObject : public engine::scene::Component, public IWorldInteractable {
public:
    static constexpr float OutlineWidthMin = 5.0f;
    static constexpr float OutlineWidthMax = 8.0f;
    static constexpr glm::vec4 OutlineColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // Editor values.
    void SetInteractionPriority(int priority) { _interactionPriority = priority; }
    void SetOutlinedObjects(const std::vector<engine::scene::GameObject*>& objects);

    void TryInteract(const WorldInteractionArgs& args) override;
    bool IsInteractable() override;
    int GetInteractionPriority() override { return _interactionPriority; }

    void RegisterListener(WorldInteractableObjectListener& listener);
    void UnregisterListener(WorldInteractableObjectListener& listener);

    // Outlines the object when it became usable, stops the outline when it stopped being usable.
    void RefreshInteractableStatus();
    bool IsOutlining() const { return _isOutlining; }
    // The outline effects, made on the first outline.
    std::vector<engine::render::MeshOutline*> GetOutlines() const;

    void Update() override;

private:
    void Outline();
    void StopOutline();
    std::vector<WorldInteractableObjectListener*> Listeners() const;

    int _interactionPriority = 0;
    std::vector<engine::scene::Handle<engine::scene::GameObject>> _outlinedObjects;
    std::vector<engine::scene::Handle<WorldInteractableObjectListener>> _listeners;
    std::vector<engine::scene::Handle<engine::render::MeshOutline>> _activeOutlineObjects;
    bool _outlinesMade = false;
    bool _isOutlining = false;
};

} // namespace game
