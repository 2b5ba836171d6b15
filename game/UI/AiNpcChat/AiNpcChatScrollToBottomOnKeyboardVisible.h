/*
 * Declares a component that holds a scroll view, a duration and a keyboard event subscription. The
 * scroll view is kept as a handle and looked up at each event, so it may be absent. The
 * subscription is made after injection and dropped on destroy.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "game/UI/AiNpcChat/TouchKeyboardStateChangedEventSource.h"

namespace engine {
class TweenManager;
}

namespace game {

// Scrolls the transcript to its newest bubble, over _scrollDuration, each time the keyboard opens.
class AiNpcChatScrollToBottomOnKeyboardVisible : public engine::scene::Component {
public:
    static constexpr float DefaultScrollDuration = 0.5f;

    // Editor values.
    void SetScrollRect(engine::ui::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetScrollDuration(float seconds) { _scrollDuration = seconds; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void OnKeyboardStateChanged(const TouchKeyboardStateChangedEventArgs& args);

    engine::scene::Handle<engine::ui::ScrollRect> _scrollRect;
    float _scrollDuration = DefaultScrollDuration;
    TouchKeyboardStateChangedEventSource* _eventSource = nullptr;
    // Optional: stays null when the container has no tween manager, and the handler then uses the
    // current one.
    engine::TweenManager* _tweens = nullptr;
    TouchKeyboardStateChangedEventSource::KeyboardEvent::ScopedConnection _keyboardStateChanged;
};

} // namespace game
