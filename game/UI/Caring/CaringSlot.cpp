/*
 * Shows how far one care action has got and controls whether its button can be pressed.
 * RefreshView turns the provider's checklist counter and the configured maximum into a fraction,
 * then updates the text, the fill output and the check mark. Locking is separate: SetInteractable
 * switches button and overlay together, while SetInteractableAfterDelayAsync locks first and
 * unlocks when its frame loop has run out. Both work through _countdown, which SetInteractable
 * cancels, so the latest lock or unlock wins.
 */
#include "game/UI/Caring/CaringSlot.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/Caring/CaringProvider.h"
#include "game/RemoteConfigs/RemoteConfigsProvider.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/UI/Caring/CaringView.h"
#include "game/UI/Helpers/PercentageViewSmoothEffect.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/UI/Helpers/SlicedFilledImage.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The counters hold what is still to be done, so 0 means finished. Feed is counted under Hunger.
int CounterOf(const NpcChecklist& checklist, NpcChecklistAction action) {
    switch (action) {
    case NpcChecklistAction::Feed:
        return checklist.Hunger;
    case NpcChecklistAction::Exercise:
        return checklist.Exercise;
    case NpcChecklistAction::Pet:
        return checklist.Pet;
    case NpcChecklistAction::Clean:
        return checklist.Clean;
    }
    return 0;
}

int MaximumOf(const RemoteConfigsProvider& configs, NpcChecklistAction action) {
    switch (action) {
    case NpcChecklistAction::Feed:
        return configs.GetMaxHunger();
    case NpcChecklistAction::Exercise:
        return configs.GetMaxExercise();
    case NpcChecklistAction::Pet:
        return configs.GetMaxPet();
    case NpcChecklistAction::Clean:
        return configs.GetMaxClean();
    }
    // A value outside the enumerators gets maximum 0, which DoneFraction treats as done.
    return 0;
}

} // namespace

void CaringSlot::SetDisabledOverlay(SlicedFilledImage* overlay) {
    _disabledOverlay = overlay;
}
void CaringSlot::SetOutput(PercentageViewSmoothEffect* output) {
    _output = output;
}
void CaringSlot::SetCaringView(CaringView* view) {
    _caringView = view;
}

float CaringSlot::DoneFraction(int counter, int maximum) {
    // Avoids a division by zero and counts an action with nothing to do as done. Otherwise the
    // fraction grows as the counter falls: 1 left of 4 gives 1 - 0.25 = 0.75.
    if (maximum == 0) {
        return 1.0f;
    }
    return static_cast<float>(std::abs(1.0 - static_cast<double>(counter) / static_cast<double>(maximum)));
}

std::string CaringSlot::PercentText(float fraction) {
    // Rounds by the current mode, by default half to even: 0.125 gives "12%" and 0.375 gives
    // "38%". A fraction of 0.996 reads "100%" although SetSelectedView gives it no check mark yet.
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(fraction) * 100.0))) +
           "%";
}

void CaringSlot::Inject(engine::di::Injector& injector) {
    _caringProvider = injector.Resolve<CaringProvider>();
    _remoteConfigsProvider = injector.Resolve<RemoteConfigsProvider>();
    _tutorialEventsListener = injector.Resolve<TutorialEventsListener>();
}

void CaringSlot::OnInjected() {
    if (engine::ui::Button* button = _button.Get()) {
        _clicked = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { OnClicked(); });
    }
    RefreshView(true);
    // A cured companion's slots open at once, not only at the screen's next showing.
    _cureCompleted =
        _caringProvider->OnCureCompleted().Subscribe([this](CaringProvider*, const engine::EmptyArgs&) {
            // An inactive slot is left to OnEnable, which sets the lock from the provider's state.
            // The refresh that follows jumps to the value without smoothing.
            if (IsActiveAndEnabled() && !_caringProvider->IsNpcSick()) {
                SetInteractable(true);
            }
            RefreshView(false);
        });
    // The action is ignored, so progress on another slot's task refreshes this one too; an
    // unchanged fraction restarts no animation, but the selection is still dropped.
    _progressConfirmed = _caringProvider->ChecklistActionProgressConfirmedEvent().Subscribe(
        [this](CaringProvider*, const NpcChecklistAction&) { RefreshView(true); });
}

void CaringSlot::OnEnable() {
    SetInteractable(!_caringProvider->IsNpcSick());
    RefreshView(true);
}

void CaringSlot::OnDestroy() {
    CancelCountdown();
}

void CaringSlot::OnClicked() {
    // Reported before the selection, and even when no view is set.
    _tutorialEventsListener->OnCaringSlotClicked(_checklistAction);
    if (CaringView* view = _caringView.Get()) {
        view->SelectSlot(*this);
    }
}

void CaringSlot::RefreshView(bool smooth) {
    const NpcChecklist* checklist = _caringProvider->CurrentNpcCheckList();
    if (!checklist) {
        return;
    }
    const float fraction = DoneFraction(CounterOf(*checklist, _checklistAction),
                                        MaximumOf(*_remoteConfigsProvider, _checklistAction));
    // Equal inputs give exactly equal fractions, so a plain float comparison is enough to keep
    // repeated refreshes from restarting the smooth effect.
    if (fraction != _currentPercent) {
        if (engine::ui::Label* text = _percentText.Get()) {
            text->SetText(PercentText(fraction));
        }
        if (PercentageViewSmoothEffect* output = _output.Get()) {
            if (smooth) {
                output->SetPercentageSmoothAsync(fraction).Forget();
            } else {
                output->SetPercentageNonSmooth(fraction);
            }
        }
    }
    // Stored before SetSelectedView, which reads it for the check mark.
    _currentPercent = fraction;
    SetSelectedView(false);
    if (_caringProvider->IsNpcSick()) {
        if (engine::ui::Button* button = _button.Get()) {
            button->SetInteractable(false);
        }
    }
}

void CaringSlot::SetSelectedView(bool selected) {
    SetActive(_selectedGlowDisplay, selected);
    SetActive(_percentDisplay, selected);
    // Only an unselected, fully done slot shows the check mark; a selected one shows its
    // percentage instead.
    SetActive(_checkMarkDisplay, !selected && _currentPercent >= 1.0f);
}

void CaringSlot::CancelCountdown() {
    if (_countdown) {
        _countdown->Cancel();
        _countdown.reset();
    }
}

void CaringSlot::SetInteractable(bool on) {
    // Cancelled first, so an older countdown cannot unlock the slot after this call.
    CancelCountdown();
    if (engine::ui::Button* button = _button.Get()) {
        button->SetInteractable(on);
    }
    if (SlicedFilledImage* overlay = _disabledOverlay.Get()) {
        overlay->GetGameObject().SetActive(!on);
        // Refilled on locking, since an earlier countdown may have left the overlay partly or
        // fully drained.
        if (!on) {
            overlay->SetFillAmount(1.0f);
        }
    }
}

engine::Task<void> CaringSlot::SetInteractableAfterDelayAsync(float delay) {
    // Has to precede the new source, because it cancels and drops whatever _countdown holds. The
    // token is kept in a local so that the loop still sees its own cancellation after _countdown
    // is replaced.
    SetInteractable(false);
    _countdown = std::make_unique<engine::CancellationTokenSource>();
    engine::CancellationToken token = _countdown->Token();
    engine::FrameLoop& loop = GetScene().GetLoop();
    float elapsed = 0.0f;
    while (true) {
        try {
            co_await engine::NextFrame(token);
        } catch (const engine::OperationCanceledException&) {
            // Only this countdown's own cancellation ends it quietly; any other is passed on.
            if (token.IsCancellationRequested()) {
                co_return; // a newer lock, an unlock or the slot's end
            }
            throw;
        }
        elapsed += loop.Time().DeltaTime();
        if (SlicedFilledImage* overlay = _disabledOverlay.Get()) {
            // The fill drains with time: 0.5 s of a 2 s delay leaves 0.75. A delay of 0 or less
            // counts as complete instead of being divided by, and still unlocks only after one
            // frame.
            overlay->SetFillAmount(1.0f - std::clamp(delay > 0 ? elapsed / delay : 1.0f, 0.0f, 1.0f));
        }
        if (elapsed >= delay) {
            // This also resets _countdown, the source of the token in use, so the loop returns
            // straight after.
            SetInteractable(true);
            co_return;
        }
    }
}

} // namespace game
