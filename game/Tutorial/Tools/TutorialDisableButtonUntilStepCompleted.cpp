/*
 * At each step update, asks the controller whether the configured step is completed and gives the
 * listed buttons that answer. The update's own arguments are ignored, and a later false answer
 * disables the buttons again.
 */
#include "game/Tutorial/Tools/TutorialDisableButtonUntilStepCompleted.h"

#include "engine/di/Container.h"
#include "engine/ui/Button.h"

namespace game {

void TutorialDisableButtonUntilStepCompleted::Inject(engine::di::Injector& injector) {
    _tutorialController = injector.Resolve<TutorialController>();
}

void TutorialDisableButtonUntilStepCompleted::OnInjected() {
    _stepUpdated = _tutorialController->TutorialStepUpdatedEvent().Subscribe(
        [this](TutorialController*, const TutorialStepUpdatedArgs&) {
            const bool interactable =
                _tutorialController->HasCompletedTutorialStep(_tutorialId, _stepId, false);
            for (const auto& handle : _buttons) {
                // A handle that no longer resolves is skipped, and the remaining buttons are still
                // updated.
                if (auto* button = handle.Get()) {
                    button->SetInteractable(interactable);
                }
            }
        });
}

} // namespace game
