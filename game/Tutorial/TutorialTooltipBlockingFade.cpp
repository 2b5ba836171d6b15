/*
 * Switches a view object on while the current step wants the occluder and would show with its
 * tooltip, and off in every other case, including no step.
 */
#include "game/Tutorial/TutorialTooltipBlockingFade.h"

#include "engine/scene/GameObject.h"
#include "game/Tutorial/TutorialStepBase.h"

namespace game {

void TutorialTooltipBlockingFade::OnInjected() {
    // Hidden before the base call, whose first Refresh may show it at once.
    if (auto* view = _view.Get()) {
        view->SetActive(false);
    }
    TutorialStepFollower::OnInjected();
}

void TutorialTooltipBlockingFade::Refresh() {
    TutorialStepBase* step = CurrentStep();
    if (auto* view = _view.Get()) {
        view->SetActive(step && step->ShowOccluder && step->ShouldBeVisible(true));
    }
}

} // namespace game
