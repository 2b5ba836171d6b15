/*
 * Keeps a follower view in step with the tutorial: the controller's step updates, location
 * registrations and the tooltip view's visibility changes all end in the subclass's Refresh. The
 * remembered step is a handle, so a step that has been destroyed reads as null there.
 */
#include "game/Tutorial/TutorialStepFollower.h"

#include "engine/di/Container.h"
#include "game/Tutorial/TutorialTooltipView.h"
#include "game/Tutorial/TutorialTooltipViewProvider.h"

namespace game {

void TutorialStepFollower::Inject(engine::di::Injector& injector) {
    _tutorialController = injector.Resolve<TutorialController>();
    _tooltipViewProvider = injector.Resolve<TutorialTooltipViewProvider>();
    _tooltipLocationProvider = injector.Resolve<TutorialTooltipLocationProvider>();
}

// Refresh already runs inside this call, so an override must finish its own setup before calling
// it. Reading the controller's step at the end covers a step that started before the subscription
// existed.
void TutorialStepFollower::OnInjected() {
    _stepUpdated = _tutorialController->TutorialStepUpdatedEvent().Subscribe(
        [this](TutorialController*, const TutorialStepUpdatedArgs& args) {
            _currentStep = args.CurrentStep;
            ListenToTooltipView();
            Refresh();
        });
    _locationRegistered = _tooltipLocationProvider->LocationRegisteredEvent().Subscribe(
        [this](TutorialTooltipLocationProvider*, const engine::EmptyArgs&) { Refresh(); });
    _currentStep = _tutorialController->GetCurrentTutorialStep();
    ListenToTooltipView();
    Refresh();
}

// The tooltip view may register after this view is injected, or be replaced by a reload.
void TutorialStepFollower::ListenToTooltipView() {
    TutorialTooltipView* view = _tooltipViewProvider->TutorialTooltipView();
    // With no view registered the existing connection stays; the same view is not subscribed
    // twice.
    if (!view || view == _listenedView.Get()) {
        return;
    }
    _listenedView = view;
    _visibilityUpdated =
        view->VisibilityUpdatedEvent().Subscribe([this](TutorialTooltipView*, const bool&) { Refresh(); });
}

} // namespace game
