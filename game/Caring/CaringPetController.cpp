/*
 * Turns a press and drag on the companion into a single Pet care action. Interact opens a stroke
 * and subscribes to the drag and press-release input; OnScreenDrag adds up the movement until it
 * passes the minimum. Release, disabling and destruction all end in EndStroke, which removes the
 * subscriptions again.
 */
#include "game/Caring/CaringPetController.h"

#include "engine/di/Container.h"
#include "game/Caring/CaringProvider.h"
#include "game/Input/PlayerInputController.h"
#include "game/Screens/GameScreenController.h"

#include <glm/glm.hpp>

namespace game {

void CaringPetController::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
    _caringProvider = injector.Resolve<CaringProvider>();
}

bool CaringPetController::IsInteractable() {
    if (!_caringProvider || !IsCaringScreenActive(_gameScreenController)) {
        return false;
    }
    // Without a checklist the answer is no, as it is once the Pet task is done.
    return _caringProvider->CurrentNpcCheckList() &&
           !_caringProvider->IsConditionSatisfied(NpcChecklistAction::Pet);
}

void CaringPetController::Interact(const WorldInteractionArgs& /*args*/) {
    // A new press starts from zero even when the previous stroke was never ended.
    _summedDistance = 0.0f;
    _hasPetted = false;
    // The input handlers are still subscribed in this case, and subscribing again would break the
    // pairing with the one removal in EndStroke.
    if (_isPetting) {
        return;
    }
    _isPetting = true;
    DefaultInputMapping::DefaultActions actions = PlayerInputController::DefaultInputMapping().Default();
    actions.ScreenDrag().Performed().Subscribe(this, &CaringPetController::OnScreenDrag);
    actions.ScreenPress().Cancelled().Subscribe(this, &CaringPetController::OnScreenPressEnded);
}

void CaringPetController::OnScreenDrag(engine::input::InputAction* /*sender*/,
                                       const engine::input::InputActionContext& context) {
    if (!_isPetting) {
        return;
    }
    // Adds path length, not distance from the start, so stroking back and forth counts. With a
    // minimum of 50, drags of (30, 0) and (-30, 0) sum to 60 and trigger the action.
    _summedDistance += glm::length(context.ReadValue<glm::vec2>());
    // The flag holds back further requests as the sum keeps growing during the same stroke.
    if (_summedDistance > _minimumPointerMoveDelta && !_hasPetted) {
        _hasPetted = true;
        _caringProvider->TryUpdateNpcCheckList(NpcCheckListArgs(NpcChecklistAction::Pet)).Forget();
    }
}

void CaringPetController::OnScreenPressEnded(engine::input::InputAction* /*sender*/,
                                             const engine::input::InputActionContext& /*context*/) {
    EndStroke();
}

void CaringPetController::EndStroke() {
    _summedDistance = 0.0f;
    _hasPetted = false;
    // Makes repeated calls harmless, such as a release followed by OnDisable and OnDestroy.
    if (!_isPetting) {
        return;
    }
    _isPetting = false;
    DefaultInputMapping::DefaultActions actions = PlayerInputController::DefaultInputMapping().Default();
    actions.ScreenDrag().Performed().Unsubscribe(this, &CaringPetController::OnScreenDrag);
    actions.ScreenPress().Cancelled().Unsubscribe(this, &CaringPetController::OnScreenPressEnded);
}

void CaringPetController::OnDisable() {
    EndStroke();
}

void CaringPetController::OnDestroy() {
    EndStroke();
    WorldInteractableObjectListener::OnDestroy();
}

} // namespace game
