/*
 * Turns each keyboard announcement into a bottom offset for the view. A closed keyboard sets the
 * offset to zero straight away, while a visible one has its lift worked out at once and applied
 * later by a coroutine. At most one lift is pending, held by the cancellation source that every
 * new announcement and OnDestroy cancel first.
 */
#include "game/UI/AiNpcChat/AiNpcAdjustViewContent.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Layout.h"

#include <utility>

namespace game {

void AiNpcAdjustViewContent::Inject(engine::di::Injector& injector) {
    _eventSource = injector.Resolve<TouchKeyboardStateChangedEventSource>();
}

void AiNpcAdjustViewContent::OnInjected() {
    _keyboardStateChanged = _eventSource->KeyboardStateChangedEvent(
        [this](TouchKeyboardStateChangedEventSource*, const TouchKeyboardStateChangedEventArgs& args) {
            OnKeyboardStateChanged(args);
        });
}

void AiNpcAdjustViewContent::Start() {
    if (engine::ui::RectTransform* view = _view.Get()) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*view);
    }
}

// The waiting coroutine uses this object when it resumes, so it has to be cancelled before the
// component is gone.
void AiNpcAdjustViewContent::OnDestroy() {
    CancelPendingLift();
    _keyboardStateChanged = {};
}

void AiNpcAdjustViewContent::OnKeyboardStateChanged(const TouchKeyboardStateChangedEventArgs& args) {
    CancelPendingLift();
    if (!args.IsVisible()) {
        SetBottomOffset(0);
        return;
    }
    const engine::platform::Platform& platform = engine::platform::Platform::Current();
    // With a keyboard of 300, a safe area starting at 34 and a padding of 10, the lift is 300 -
    // (34 + 10) = 256 on an iPhone and 300 - 34 = 266 elsewhere.
    float safeAreaBottom = platform.GetScreen().SafeArea().Y;
    if (platform.Device().Kind == engine::platform::PlatformKind::IPhone) {
        safeAreaBottom += _bottomHeightPadding;
    }
    // The keyboard's height is in UI units and the safe area in screen pixels, subtracted as they are.
    const float lift = static_cast<float>(args.KeyboardHeightInRootUiCanvasUnits()) - safeAreaBottom;
    _cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    LiftAfterDelay(lift, _cancellationTokenSource->Token()).Forget();
}

engine::Task<void> AiNpcAdjustViewContent::LiftAfterDelay(float lift, engine::CancellationToken token) {
    try {
        co_await engine::Delay(_adjustmentDelay, token);
    } catch (const engine::OperationCanceledException&) {
        // A cancelled lift leaves without touching the view, so it cannot overwrite the offset set
        // by a newer announcement.
        co_return;
    }
    SetBottomOffset(lift);
}

void AiNpcAdjustViewContent::CancelPendingLift() {
    // Moving the source out empties the member before Cancel runs, so a second call finds nothing
    // to cancel.
    if (auto pending = std::move(_cancellationTokenSource)) {
        pending->Cancel();
    }
}

void AiNpcAdjustViewContent::SetBottomOffset(float bottom) {
    if (engine::ui::RectTransform* view = _view.Get()) {
        // The horizontal part is written as 0 each time, whatever the view was authored with.
        view->SetOffsetMin({0, bottom});
    }
}

} // namespace game
