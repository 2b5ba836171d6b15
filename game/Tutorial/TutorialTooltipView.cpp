/*
 * Shows one step's text at that step's location by moving its own object under the location's
 * tooltip parent, and returns it to its original parent when there is no such place.
 * SetForTutorialStep does all of this and remembers the step, so that a later location
 * registration can run it again. Enabling and disabling the component is reported separately
 * through the visibility event, and presses are passed on as an event.
 */
#include "game/Tutorial/TutorialTooltipView.h"

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/Tutorial/TutorialTooltipLocationBase.h"
#include "game/Tutorial/TutorialTooltipViewProvider.h"
#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"

namespace game {

void TutorialTooltipView::Inject(engine::di::Injector& injector) {
    _tooltipLocationProvider = injector.Resolve<TutorialTooltipLocationProvider>();
    _tooltipViewProvider = injector.Resolve<TutorialTooltipViewProvider>();
}

void TutorialTooltipView::OnInjected() {
    // Must be read before the first SetForTutorialStep, which may move the object.
    _originalParent = GetGameObject().GetParent();
    if (auto* canvas = _canvas.Get()) {
        canvas->SetEnabled(false);
    }
    _tooltipViewProvider->RegisterTooltip(*this);
    _locationRegistered = _tooltipLocationProvider->LocationRegisteredEvent().Subscribe(
        [this](TutorialTooltipLocationProvider*, const engine::EmptyArgs&) {
            // Covers a step that was set before its location existed: the same step is applied
            // again and now finds its parent. A destroyed step reads as null and clears the
            // tooltip.
            SetForTutorialStep(_currentTutorialStep.Get());
        });
    if (auto* button = _button.Get()) {
        _buttonClicked = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { TooltipPressed(); });
    }
}

void TutorialTooltipView::OnEnable() {
    SetEnabledState(true);
}

void TutorialTooltipView::OnDisable() {
    SetEnabledState(false);
}

void TutorialTooltipView::SetEnabledState(bool enabled) {
    // Set before the event, so listeners that query the view see the new state.
    _tooltipEnabled = enabled;
    _visibilityUpdatedEvent.Raise(this, enabled);
}

void TutorialTooltipView::SetForTutorialStep(TutorialStepBase* step) {
    TutorialTooltipLocationBase* location = nullptr;
    engine::scene::GameObject* tooltipParent = nullptr;
    if (step &&
        _tooltipLocationProvider->TryGetTooltipLocation(step->TutorialTooltipLocationType, location)) {
        tooltipParent = location->GetTooltipParent();
    }
    engine::scene::GameObject& self = GetGameObject();
    if (tooltipParent) {
        // Skips reparenting when already in place, since each location registration repeats this
        // call.
        if (self.GetParent() != tooltipParent) {
            self.SetParent(tooltipParent, false);
        }
        if (auto* rect = _rectTransform.Get()) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
    } else if (self.GetParent() != _originalParent.Get()) {
        self.SetParent(_originalParent.Get(), false);
    }
    if (auto* canvas = _canvas.Get()) {
        // Asks with false to leave this view's own enabled state out of the answer;
        // HideTooltipView hides only the tooltip, while the step can still count as visible.
        canvas->SetEnabled(step && step->ShouldBeVisible(false) &&
                           step->TutorialTooltipLocationType != game::TutorialTooltipLocationType::None &&
                           !step->HideTooltipView);
    }
    if (auto* label = _label.Get()) {
        label->SetText(step ? step->TooltipText : "");
    }
    _currentTutorialStep = step;
    // Comes after the text is set, as the size is taken from it.
    if (auto* autoSize = _autoSize.Get()) {
        autoSize->Refresh();
    }
}

void TutorialTooltipView::TooltipPressed() {
    _tooltipPressedEvent.Raise(this);
}

} // namespace game
