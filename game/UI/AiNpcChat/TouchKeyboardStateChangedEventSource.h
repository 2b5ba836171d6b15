#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/UI/AiNpcChat/TouchKeyboardStateChangedEventArgs.h"

#include <functional>
#include <memory>

namespace engine::di {
class Injector;
}

namespace game {

class MobileTouchKeyboardHeightProvider;
class UiObjectRootProvider;

// Announces the on-screen keyboard's state. While anyone listens it reads the keyboard's height once per
// frame: the current state at once when listening starts, then every change. Polling stops when the last
// listener leaves. A listener that throws is logged; the others and later announcements still run.
class TouchKeyboardStateChangedEventSource {
public:
    using KeyboardEvent =
        engine::Event<TouchKeyboardStateChangedEventArgs, TouchKeyboardStateChangedEventSource>;
    using Handler =
        std::function<void(TouchKeyboardStateChangedEventSource*, const TouchKeyboardStateChangedEventArgs&)>;

    TouchKeyboardStateChangedEventSource();
    ~TouchKeyboardStateChangedEventSource();
    TouchKeyboardStateChangedEventSource(const TouchKeyboardStateChangedEventSource&) = delete;
    TouchKeyboardStateChangedEventSource& operator=(const TouchKeyboardStateChangedEventSource&) = delete;

    // Adds a listener to KeyboardStateChangedEvent; subscribing and leaving re-evaluate the polling.
    KeyboardEvent::Connection KeyboardStateChangedEvent(Handler handler);
    std::size_t SubscriberCount() const { return _keyboardStateChangedEvent.SubscriberCount(); }

    // The current height and visibility, without waiting for the loop.
    TouchKeyboardStateChangedEventArgs GetCurrentState() const;
    void Inject(engine::di::Injector& injector);
    void Initialize(MobileTouchKeyboardHeightProvider* keyboardHeightProvider,
                    UiObjectRootProvider* rootProvider);
    // Cancels the running loop.
    void StopListeningToEvents();
    bool IsListeningToKeyboardEvents() const { return _isListeningToKeyboardEvents; }

private:
    void EvaluateListening();
    int GetHeight() const;
    void Announce(int height);
    engine::Task<void> ListenLoop(engine::CancellationToken token);

    MobileTouchKeyboardHeightProvider* _keyboardHeightProvider = nullptr;
    UiObjectRootProvider* _rootProvider = nullptr;
    bool _isInitialized = false;
    bool _isListeningToKeyboardEvents = false;
    std::unique_ptr<engine::CancellationTokenSource> _listeningLoopCancellation;
    KeyboardEvent _keyboardStateChangedEvent;
};

} // namespace game
