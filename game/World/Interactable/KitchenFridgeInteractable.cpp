/*
 * Toggles the food list on a press and turns the doors when the list's visibility changes.
 * Interact does not move the doors itself: it asks the caring view services, whose visibility
 * event then drives them, so the doors also follow a list opened or closed from elsewhere. _isOpen
 * holds the state the doors were last sent to.
 */
#include "game/World/Interactable/KitchenFridgeInteractable.h"

#include "engine/di/Container.h"
#include "engine/tween/TweenManager.h"
#include "game/Caring/CaringViewServices.h"
#include "game/Screens/GameScreenController.h"

namespace game {

void KitchenFridgeInteractable::SetKitchenDoorObjects(const std::vector<engine::scene::GameObject*>& doors) {
    _kitchenDoorObjects.clear();
    for (engine::scene::GameObject* door : doors) {
        _kitchenDoorObjects.emplace_back(door);
    }
}

void KitchenFridgeInteractable::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
    _caringViewServices = injector.Resolve<CaringViewServices>();
    // Optional: without a tween manager the doors jump straight to their new angle.
    _tweens = injector.TryResolve<engine::TweenManager>();
}

void KitchenFridgeInteractable::OnInjected() {
    WorldInteractableObjectListener::OnInjected();
    _foodInventoryVisibilityUpdated = _caringViewServices->FoodInventoryVisibilityUpdatedEvent().Subscribe(
        this, &KitchenFridgeInteractable::OnFoodInventoryVisibilityUpdated);
    _gameScreenUpdated = _gameScreenController->GameScreenUpdatedEvent().Subscribe(
        this, &KitchenFridgeInteractable::OnGameScreenUpdated);
    // The events only report later changes, so the starting status is worked out once here.
    RefreshInteractableStatus();
}

void KitchenFridgeInteractable::OnDestroy() {
    _foodInventoryVisibilityUpdated = {};
    _gameScreenUpdated = {};
    // Ends turns still in progress, which could otherwise go on moving the doors after this
    // component is gone.
    StopDoors();
    WorldInteractableObjectListener::OnDestroy();
}

bool KitchenFridgeInteractable::IsInteractable() {
    return IsCaringScreenActive(_gameScreenController);
}

void KitchenFridgeInteractable::Interact(const WorldInteractionArgs& /*args*/) {
    _caringViewServices->TrySetFoodInventoryVisibility(!_caringViewServices->IsFoodInventoryVisible());
}

void KitchenFridgeInteractable::OnGameScreenUpdated(GameScreen* /*sender*/,
                                                    const GameScreenUpdatedArgs& /*args*/) {
    RefreshInteractableStatus();
}

void KitchenFridgeInteractable::StopDoors() {
    if (!_tweens) {
        return;
    }
    for (const auto& handle : _kitchenDoorObjects) {
        if (engine::scene::GameObject* door = handle.Get()) {
            _tweens->Kill(door);
        }
    }
}

void KitchenFridgeInteractable::OnFoodInventoryVisibilityUpdated(CaringViewServices* /*sender*/,
                                                                 const bool& visible) {
    // A repeated report of the same state would kill a turn in progress and start it over.
    if (visible == _isOpen) {
        return;
    }
    _isOpen = visible;
    // With the default angle, opening aims at (0, -90, 0) and closing at (0, 0, 0).
    const glm::vec3 rotation(0.0f, visible ? _openFridgeDoorYRotation : 0.0f, 0.0f);
    for (const auto& handle : _kitchenDoorObjects) {
        engine::scene::GameObject* door = handle.Get();
        if (!door) {
            continue;
        }
        if (!_tweens) {
            door->GetTransform().SetLocalEulerAngles(rotation);
            continue;
        }
        // A door caught midway is turned from where it stands: closed again at -45 degrees, it
        // goes from there to 0 over the full duration.
        _tweens->Kill(door);
        // The callbacks keep a handle, not the raw pointer, because a door may be destroyed during
        // its turn; the getter then answers the identity rotation and the setter does nothing.
        engine::scene::Handle<engine::scene::GameObject> target(door);
        _tweens->RotateTo(
            [target] { return target ? target->GetTransform().GetLocalRotation() : glm::quat(1, 0, 0, 0); },
            [target](glm::quat value) {
                if (engine::scene::GameObject* object = target.Get()) {
                    object->GetTransform().SetLocalRotation(value);
                }
            },
            rotation, _animationDuration, door);
    }
}

} // namespace game
