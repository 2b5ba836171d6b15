/*
 * Recomputes the target's active state from the whole condition list, at each step update and once
 * the controller is initialized. One condition that holds is enough to hide the target; it is
 * shown only when none does.
 */
#include "game/Tutorial/Tools/TutorialHideGameObjectUntilStep.h"

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"

namespace game {

void TutorialHideGameObjectUntilStep::Inject(engine::di::Injector& injector) {
    _tutorialController = injector.Resolve<TutorialController>();
}

void TutorialHideGameObjectUntilStep::OnInjected() {
    // Before initialization the first refresh is left to the controller's event, though a step
    // update can still cause one earlier.
    if (_tutorialController->IsInitialized()) {
        Refresh();
    } else {
        _initialized = _tutorialController->TutorialControllerInitializedEvent().Subscribe(
            [this](TutorialController*, const engine::EmptyArgs&) {
                _initialized.Disconnect();
                Refresh();
            });
    }
    _stepUpdated = _tutorialController->TutorialStepUpdatedEvent().Subscribe(
        [this](TutorialController*, const TutorialStepUpdatedArgs&) { Refresh(); });
}

void TutorialHideGameObjectUntilStep::Refresh() {
    engine::scene::GameObject* target = _target.Get();
    if (!target) {
        return;
    }
    for (const TutorialHideObjectCondition& condition : _hideObjectConditions) {
        // For example, a condition for the current tutorial hides the target while its step is not
        // completed; once it is, or when another tutorial is current, the loop moves on to the
        // next condition.
        if (condition.TutorialId == _tutorialController->CurrentTutorialId() &&
            condition.TutorialHideObjectBehaviour == TutorialHideObjectBehaviour::HideUntilStepReached &&
            !_tutorialController->HasCompletedTutorialStep(condition.TutorialId, condition.TutorialStepId,
                                                           false)) {
            target->SetActive(false);
            return;
        }
    }
    target->SetActive(true);
}

} // namespace game
