/*
 * Offers one care action on the caring screen while there is a current checklist and the action's
 * condition is not satisfied, and starts it once enough presses fall within one time window.
 * Screen changes and confirmed progress both lead to a fresh look at whether it is usable. Inject
 * has to run before OnInjected, which subscribes through the pointers it resolves.
 */
#include "game/World/Interactable/ChecklistActionInteractable.h"

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/Screens/GameScreenController.h"

#include <stdexcept>

namespace game {

void ChecklistActionInteractable::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
    _caringProvider = injector.Resolve<CaringProvider>();
}

void ChecklistActionInteractable::OnInjected() {
    WorldInteractableObjectListener::OnInjected();
    _gameScreenUpdated = _gameScreenController->GameScreenUpdatedEvent().Subscribe(
        this, &ChecklistActionInteractable::OnGameScreenUpdated);
    _progressConfirmed = _caringProvider->ChecklistActionProgressConfirmedEvent().Subscribe(
        this, &ChecklistActionInteractable::OnProgressConfirmed);
}

void ChecklistActionInteractable::OnDestroy() {
    _gameScreenUpdated = {};
    _progressConfirmed = {};
    WorldInteractableObjectListener::OnDestroy();
}

void ChecklistActionInteractable::OnGameScreenUpdated(GameScreen* /*sender*/,
                                                      const GameScreenUpdatedArgs& /*args*/) {
    RefreshInteractableStatus();
}

void ChecklistActionInteractable::OnProgressConfirmed(CaringProvider* /*sender*/,
                                                      const NpcChecklistAction& /*action*/) {
    RefreshInteractableStatus();
}

bool ChecklistActionInteractable::IsInteractable() {
    // Checked before the screen, so a wrongly configured object throws on every query and not just
    // while the caring screen is up.
    switch (_npcChecklistAction) {
    case NpcChecklistAction::Feed:
    case NpcChecklistAction::Exercise:
    case NpcChecklistAction::Pet:
    case NpcChecklistAction::Clean:
        break;
    default:
        throw std::invalid_argument(engine::Format("The room object `{0}` has no care action: `{1}`",
                                                   GetGameObject().GetName(),
                                                   static_cast<int>(_npcChecklistAction)));
    }
    if (!_caringProvider || !IsCaringScreenActive(_gameScreenController)) {
        return false;
    }
    return _caringProvider->CurrentNpcCheckList() &&
           !_caringProvider->IsConditionSatisfied(_npcChecklistAction);
}

void ChecklistActionInteractable::Interact(const WorldInteractionArgs& /*args*/) {
    const double now = GetScene().GetLoop().Time().Time();
    // The window runs from the first press of a series, not the latest. With a reset time of 2
    // seconds, presses at 10.0, 11.5 and 12.0 count 1, 2 and 3, and one at 12.1 opens a new series
    // at 1. The initial start time of minus infinity makes the very first press open a series.
    if (now - _seriesStartTime > _pressCountResetTime) {
        _seriesStartTime = now;
        _pressCount = 1;
    } else {
        ++_pressCount;
    }
    if (_pressCount >= _requiredPressCount) {
        // The task is not awaited; the status is refreshed later, by the provider's progress
        // event.
        _caringProvider->TryUpdateNpcCheckList(NpcCheckListArgs(_npcChecklistAction)).Forget();
    }
}

} // namespace game
