/*
 * Animates a scroll view to its bottom when the touch keyboard becomes visible. Inject finds the
 * event source and, if there is one, a tween manager; OnInjected subscribes, and the handler
 * starts the tween.
 */
#include "game/UI/AiNpcChat/AiNpcChatScrollToBottomOnKeyboardVisible.h"

#include "engine/di/Container.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

namespace game {

void AiNpcChatScrollToBottomOnKeyboardVisible::Inject(engine::di::Injector& injector) {
    _eventSource = injector.Resolve<TouchKeyboardStateChangedEventSource>();
    _tweens = injector.TryResolve<engine::TweenManager>();
}

void AiNpcChatScrollToBottomOnKeyboardVisible::OnInjected() {
    _keyboardStateChanged = _eventSource->KeyboardStateChangedEvent(
        [this](TouchKeyboardStateChangedEventSource*, const TouchKeyboardStateChangedEventArgs& args) {
            OnKeyboardStateChanged(args);
        });
}

void AiNpcChatScrollToBottomOnKeyboardVisible::OnDestroy() {
    _keyboardStateChanged = {};
}

void AiNpcChatScrollToBottomOnKeyboardVisible::OnKeyboardStateChanged(
    const TouchKeyboardStateChangedEventArgs& args) {
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    if (!args.IsVisible() || !scroll) {
        return;
    }
    // Falls back to the current manager when the container supplied none.
    engine::TweenManager& tweens = _tweens ? *_tweens : engine::TweenManager::Current();
    // Ends tweens already running on this scroll view first, so that two don't drive its position
    // at once. Position 0 is the bottom.
    tweens.Kill(scroll);
    engine::ui::TweenVerticalNormalizedPosition(*scroll, 0.0f, _scrollDuration, tweens);
}

} // namespace game
