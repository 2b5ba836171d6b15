/*
 * Ties one tutorial step to its tooltip and to the highlight of its location. The start and finish
 * calls are a pair: the first subscribes to the location provider and, when the step has a tooltip
 * type, to the view, and the second undoes both. In between, a registered location or a change of
 * the tooltip's visibility leads to OnVisibilityChanged, which refreshes the highlight and tells
 * the listeners.
 */
#include "game/Tutorial/TutorialStepBase.h"

#include "engine/di/Container.h"
#include "game/Tutorial/TutorialTooltipLocationBase.h"
#include "game/Tutorial/TutorialTooltipLocationProvider.h"
#include "game/Tutorial/TutorialTooltipView.h"
#include "game/Tutorial/TutorialTooltipViewProvider.h"

namespace game {

void TutorialStepBase::Inject(engine::di::Injector& injector) {
    _tooltipLocationProvider = injector.Resolve<TutorialTooltipLocationProvider>();
    _tooltipViewProvider = injector.Resolve<TutorialTooltipViewProvider>();
}

void TutorialStepBase::TutorialStepStarted() {
    // Set before the rest, because ShouldBeVisible is false without it and the highlight would
    // stay off.
    _isTutorialActive = true;
    _tooltipLocationProvider->LocationRegisteredEvent().Subscribe(this,
                                                                  &TutorialStepBase::OnLocationRegistered);
    TutorialTooltipView* view = _tooltipViewProvider->TutorialTooltipView();
    if (view) {
        view->SetForTutorialStep(this);
    }
    if (view && TutorialTooltipLocationType != game::TutorialTooltipLocationType::None) {
        view->VisibilityUpdatedEvent().Subscribe(this, &TutorialStepBase::OnTooltipVisibilityUpdated);
        // Kept so that the finish unsubscribes from this same view, even if the provider gives
        // another one by then.
        _subscribedTooltipView = view;
    }
    TutorialStepStartedInternal();
    RefreshHighlight();
}

void TutorialStepBase::TutorialStepFinished() {
    _isTutorialActive = false;
    _tooltipLocationProvider->LocationRegisteredEvent().Unsubscribe(this,
                                                                    &TutorialStepBase::OnLocationRegistered);
    if (TutorialTooltipView* view = _tooltipViewProvider->TutorialTooltipView()) {
        view->SetForTutorialStep(nullptr);
    }
    if (TutorialTooltipView* view = _subscribedTooltipView.Get()) {
        view->VisibilityUpdatedEvent().Unsubscribe(this, &TutorialStepBase::OnTooltipVisibilityUpdated);
    }
    _subscribedTooltipView.Reset();
    TutorialStepFinishedInternal();
    // The flag is already false, so this can only switch the highlight off.
    RefreshHighlight();
}

// With considerTooltip false the view is left out: for an active step with a registered location,
// IsTutorialVisibleInternal alone decides.
bool TutorialStepBase::ShouldBeVisible(bool considerTooltip) const {
    if (!_isTutorialActive || TutorialTooltipLocationType == game::TutorialTooltipLocationType::None ||
        !_tooltipLocationProvider->TooltipLocationExists(TutorialTooltipLocationType)) {
        return false;
    }
    if (considerTooltip) {
        TutorialTooltipView* view = _tooltipViewProvider->TutorialTooltipView();
        if (!view || !view->IsTooltipVisible()) {
            return false;
        }
    }
    return IsTutorialVisibleInternal();
}

void TutorialStepBase::OnTutorialStepCompleted() {
    _tutorialStepCompletedEvent.Raise(this);
}

void TutorialStepBase::OnLocationRegistered(TutorialTooltipLocationProvider*, const engine::EmptyArgs&) {
    OnVisibilityChanged();
}

void TutorialStepBase::OnTooltipVisibilityUpdated(TutorialTooltipView*, const bool&) {
    OnVisibilityChanged();
}

void TutorialStepBase::OnVisibilityChanged() {
    // The highlight is brought up to date before listeners hear of the change.
    RefreshHighlight();
    _tutorialVisibilityUpdatedEvent.Raise(this, TutorialVisibilityArgs{ShouldBeVisible(true)});
}

void TutorialStepBase::RefreshHighlight() {
    TutorialTooltipLocationBase* location = nullptr;
    // Without a registered location there is nothing to switch; during the step, a later
    // registration brings another refresh.
    if (!_tooltipLocationProvider->TryGetTooltipLocation(TutorialTooltipLocationType, location)) {
        return;
    }
    if (ShouldBeVisible(true)) {
        location->HighlightLocation();
    } else {
        location->StopHighlightingLocation();
    }
}

} // namespace game
