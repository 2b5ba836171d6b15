/*
 * Subscribes to the tooltip's press event at the step's start and disconnects at its finish, so
 * presses outside that span do not complete it.
 */
#include "game/Tutorial/Steps/TutorialStepTooltipClicked.h"

#include "game/Tutorial/TutorialTooltipView.h"
#include "game/Tutorial/TutorialTooltipViewProvider.h"

namespace game {

void TutorialStepTooltipClicked::TutorialStepStartedInternal() {
    // Without a tooltip view there is nothing to subscribe to.
    if (TutorialTooltipView* view = TooltipViewProvider().TutorialTooltipView()) {
        _connection = view->TooltipPressedEvent().Subscribe(
            [this](TutorialTooltipView*, const engine::EmptyArgs&) { OnTutorialStepCompleted(); });
    }
}

void TutorialStepTooltipClicked::TutorialStepFinishedInternal() {
    _connection.Disconnect();
}

} // namespace game
