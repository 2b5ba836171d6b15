/*
 * Dims and locks the listed canvas groups until the controller reports the step completed, then
 * gives them full alpha and interaction. Both are set together at each enable and step update, so
 * a later false answer locks the groups again.
 */
#include "game/Tutorial/Tools/TutorialSetCanvasGroupInteractStatusUntilStep.h"

#include "engine/di/Container.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void TutorialSetCanvasGroupInteractStatusUntilStep::Inject(engine::di::Injector& injector) {
    _tutorialController = injector.Resolve<TutorialController>();
}

void TutorialSetCanvasGroupInteractStatusUntilStep::OnInjected() {
    _stepUpdated = _tutorialController->TutorialStepUpdatedEvent().Subscribe(
        [this](TutorialController*, const TutorialStepUpdatedArgs&) { Apply(); });
}

// Sets the groups without waiting for a step update; the controller must already be injected.
void TutorialSetCanvasGroupInteractStatusUntilStep::OnEnable() {
    Apply();
}

void TutorialSetCanvasGroupInteractStatusUntilStep::OnDestroy() {
    _stepUpdated.Disconnect();
}

void TutorialSetCanvasGroupInteractStatusUntilStep::Apply() {
    // The last argument is true here, while the button and hide components pass false, so equal
    // ids need not give equal answers.
    const bool allowed = _tutorialController->HasCompletedTutorialStep(_tutorialId, _tutorialStepId, true);
    for (const auto& handle : _canvasGroups) {
        if (auto* group = handle.Get()) {
            group->SetAlpha(allowed ? 1.0f : _uninteractableAlpha);
            group->SetInteractable(allowed);
        }
    }
}

} // namespace game
