#pragma once

#include "engine/input/InputAction.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine::input {
class InputSystem;
}

namespace game {

class IWorldInteractable;

// Finds what a press on the screen touches in the room: every collider on the mask's layers that a ray
// from the main camera through the press meets, nearest first, counts when its own object is touchable;
// the one with the highest priority among the usable ones (the nearest on a tie) is touched. A press that
// starts while the pointer was over the user interface in the last frame touches nothing.
class WorldInteractableController : public engine::scene::Component {
public:
    // Editor value: the layers of the touchable objects.
    void SetWorldInteractableMask(int mask) { _worldInteractableMask = mask; }

    // The touchable objects under the screen point (pixels), in the order they are tried.
    std::vector<IWorldInteractable*> FindInteractables(glm::vec2 screenPosition) const;
    // Touches the first usable one there; returns it, or nullptr.
    IWorldInteractable* TryPick(glm::vec2 screenPosition);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnScreenPress(engine::input::InputAction* sender, const engine::input::InputActionContext& context);
    engine::input::InputSystem* Input() const;

    int _worldInteractableMask = engine::physics::AllLayers;
    bool _pointerWasOverUi = false;
    bool _subscribed = false;
    engine::input::InputSystem* _input = nullptr;
};

} // namespace game
