/*
 * Turns a polled keyboard height into an event, using one coroutine that runs while the event has
 * subscribers. Each change in the subscriber count calls EvaluateListening, which starts or
 * cancels ListenLoop once Initialize has supplied the providers. The loop compares GetHeight with
 * the last announced value and passes changes to Announce, which raises the event. Listeners may
 * subscribe before Initialize, which evaluates again and picks them up.
 */
#include "game/UI/AiNpcChat/TouchKeyboardStateChangedEventSource.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"

#include <exception>
#include <utility>

namespace game {

TouchKeyboardStateChangedEventSource::TouchKeyboardStateChangedEventSource() {
    _keyboardStateChangedEvent.SetSubscriberCountChanged([this](std::size_t) { EvaluateListening(); });
}

TouchKeyboardStateChangedEventSource::~TouchKeyboardStateChangedEventSource() {
    // The hook holds this object, so it goes first: connections dropped during teardown can then
    // no longer reach EvaluateListening. The loop is cancelled for the same reason, since its wait
    // keeps a pointer to this object.
    _keyboardStateChangedEvent.SetSubscriberCountChanged(nullptr);
    StopListeningToEvents();
}

TouchKeyboardStateChangedEventSource::KeyboardEvent::Connection
TouchKeyboardStateChangedEventSource::KeyboardStateChangedEvent(Handler handler) {
    // Each listener runs on its own, so one that throws does not keep the others from the announcement.
    auto guarded = [handler = std::move(handler)](TouchKeyboardStateChangedEventSource* sender,
                                                  const TouchKeyboardStateChangedEventArgs& args) {
        try {
            handler(sender, args);
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    };
    return _keyboardStateChangedEvent.Subscribe(std::move(guarded));
}

void TouchKeyboardStateChangedEventSource::Inject(engine::di::Injector& injector) {
    Initialize(injector.Resolve<MobileTouchKeyboardHeightProvider>(),
               injector.Resolve<UiObjectRootProvider>());
}

void TouchKeyboardStateChangedEventSource::Initialize(
    MobileTouchKeyboardHeightProvider* keyboardHeightProvider, UiObjectRootProvider* rootProvider) {
    _keyboardHeightProvider = keyboardHeightProvider;
    _rootProvider = rootProvider;
    _isInitialized = true;
    EvaluateListening();
}

TouchKeyboardStateChangedEventArgs TouchKeyboardStateChangedEventSource::GetCurrentState() const {
    return TouchKeyboardStateChangedEventArgs(GetHeight());
}

void TouchKeyboardStateChangedEventSource::StopListeningToEvents() {
    // Moving the source out leaves the member null before Cancel runs, so a repeated or nested
    // call finds nothing to cancel.
    if (auto running = std::move(_listeningLoopCancellation)) {
        running->Cancel();
    }
}

void TouchKeyboardStateChangedEventSource::EvaluateListening() {
    if (!_isInitialized) {
        return;
    }
    const bool hasSubscribers = _keyboardStateChangedEvent.SubscriberCount() > 0;
    if (hasSubscribers && !_isListeningToKeyboardEvents) {
        // Flag and source are both in place before the loop starts: a listener that leaves during
        // the first announcement re-enters EvaluateListening, which then sees listening as on and
        // cancels this very loop.
        _isListeningToKeyboardEvents = true;
        StopListeningToEvents();
        _listeningLoopCancellation = std::make_unique<engine::CancellationTokenSource>();
        ListenLoop(_listeningLoopCancellation->Token()).Forget();
    } else if (!hasSubscribers && _isListeningToKeyboardEvents) {
        _isListeningToKeyboardEvents = false;
        StopListeningToEvents();
    }
}

int TouchKeyboardStateChangedEventSource::GetHeight() const {
    // Before Initialize, without a provider, or when the read yields no value or throws a
    // std::exception, the height is 0, which GetCurrentState reports as hidden.
    if (!_isInitialized || !_keyboardHeightProvider || !_rootProvider) {
        return 0;
    }
    try {
        return MobileTouchKeyboardHeightProvider::TryGetKeyboardHeightInUIUnits(
                   _rootProvider->GetRootTransform(), false)
            .value_or(0);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        return 0;
    }
}

void TouchKeyboardStateChangedEventSource::Announce(int height) {
    if (_keyboardStateChangedEvent.SubscriberCount() == 0) {
        return;
    }
    _keyboardStateChangedEvent.Raise(this, TouchKeyboardStateChangedEventArgs(height));
}

engine::Task<void> TouchKeyboardStateChangedEventSource::ListenLoop(engine::CancellationToken token) {
    int announced = GetHeight();
    Announce(announced);
    // Read once per frame; the wait ends (and allocates) only when the height changes.
    int height = announced;
    // The captured locals live in the coroutine's frame, so the references hold across the wait.
    // With 0 announced and reads of 0, 0, 300, the wait ends at the third with height 300.
    auto changed = [this, &height, &announced] {
        height = GetHeight();
        return height != announced;
    };
    while (!token.IsCancellationRequested()) {
        try {
            co_await engine::WaitUntil(changed, token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
        // Stored before the listeners run, so the next wait compares against the value they were
        // given. If the last one leaves here, the token is cancelled and the loop condition ends
        // the loop.
        announced = height;
        Announce(height);
    }
}

} // namespace game
