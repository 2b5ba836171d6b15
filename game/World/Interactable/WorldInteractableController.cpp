/*
 * Turns a screen press into a touch on at most one room object. The press event leads through
 * OnScreenPress to TryPick, which walks the sorted candidates from FindInteractables and stops at
 * the first usable one. Update notes whether the pointer is over the interface, and the next press
 * is judged by that note.
 */
#include "game/World/Interactable/WorldInteractableController.h"

#include "engine/camera/Camera.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Input/PlayerInputController.h"
#include "game/World/Interactable/IWorldInteractable.h"

#include <algorithm>
#include <limits>

namespace game {

void WorldInteractableController::Inject(engine::di::Injector& injector) {
    _input = injector.TryResolve<engine::input::InputSystem>();
}

void WorldInteractableController::OnInjected() {
    // The mapping is reached statically and no connection is kept, so OnDestroy has to unsubscribe
    // by hand; _subscribed limits that to a subscription that was really made.
    PlayerInputController::DefaultInputMapping().Default().ScreenPress().Performed().Subscribe(
        this, &WorldInteractableController::OnScreenPress);
    _subscribed = true;
}

void WorldInteractableController::OnDestroy() {
    if (_subscribed) {
        PlayerInputController::DefaultInputMapping().Default().ScreenPress().Performed().Unsubscribe(
            this, &WorldInteractableController::OnScreenPress);
        _subscribed = false;
    }
}

engine::input::InputSystem* WorldInteractableController::Input() const {
    // Without an injected system the current one is looked up on each call. The result may be
    // null, and Update then counts the pointer as not over the interface.
    return _input ? _input : engine::input::InputSystem::TryCurrent();
}

void WorldInteractableController::Update() {
    const engine::input::InputSystem* input = Input();
    _pointerWasOverUi = input && input->IsPointerOverUi();
}

void WorldInteractableController::OnScreenPress(engine::input::InputAction* /*sender*/,
                                                const engine::input::InputActionContext& context) {
    if (_pointerWasOverUi) {
        return;
    }
    try {
        TryPick(context.ReadValue<glm::vec2>());
    } catch (const std::exception& error) {
        // A scene fault in a touchable object: the press is lost, the game goes on.
        engine::Log::Exception(error);
    }
}

std::vector<IWorldInteractable*>
WorldInteractableController::FindInteractables(glm::vec2 screenPosition) const {
    std::vector<IWorldInteractable*> found;
    const engine::camera::Camera* camera = engine::camera::Camera::Main();
    if (!camera) {
        return found;
    }
    const engine::physics::Ray ray = camera->ScreenPointToRay(screenPosition);
    for (const engine::physics::RaycastHit& hit :
         engine::physics::RaycastAll(ray, std::numeric_limits<float>::infinity(), _worldInteractableMask)) {
        // An object hit through several colliders is listed once for each hit; TryPick returns
        // after its first touch, so one press still touches it once.
        if (auto* interactable = hit.GetGameObject().GetComponent<IWorldInteractable>()) {
            found.push_back(interactable);
        }
    }
    // Stable, so equal priorities keep the order of the hits: A (priority 0), B (5) and C (5) are
    // tried as B, C, A.
    std::stable_sort(found.begin(), found.end(), [](IWorldInteractable* a, IWorldInteractable* b) {
        return a->GetInteractionPriority() > b->GetInteractionPriority();
    });
    return found;
}

IWorldInteractable* WorldInteractableController::TryPick(glm::vec2 screenPosition) {
    for (IWorldInteractable* interactable : FindInteractables(screenPosition)) {
        // An unusable object does not block the press; one of lower priority can still take it.
        if (interactable->IsInteractable()) {
            interactable->TryInteract(WorldInteractionArgs::Empty());
            return interactable;
        }
    }
    return nullptr;
}

} // namespace game
