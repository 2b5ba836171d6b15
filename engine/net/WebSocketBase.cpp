/*
 * Carries events from the threads that push them to the main thread's handlers. Push adds to a
 * locked queue that limits waiting messages; DispatchMessageQueue takes the whole queue as one
 * batch and passes the events to Raise one by one, which updates the state and calls the handlers.
 * When a handler throws, the rest of the batch goes back to the front of the queue.
 */
#include "engine/net/WebSocketBase.h"

#include "engine/log/Log.h"

#include <chrono>

namespace engine::net {

std::string_view WebSocketStateName(WebSocketState state) {
    switch (state) {
    case WebSocketState::Connecting:
        return "Connecting";
    case WebSocketState::Open:
        return "Open";
    case WebSocketState::Closing:
        return "Closing";
    case WebSocketState::Closed:
        return "Closed";
    }
    // Reached only by a value outside the enumerators.
    return "Closed";
}

// Needs _mutex held by the caller. Other kinds of event are not counted, so they use up none of
// the limits.
void WebSocketEventQueue::Count(const WebSocketEvent& event, bool added) {
    if (event.Type != WebSocketEvent::Kind::Message) {
        return;
    }
    if (added) {
        ++_messages;
        _bytes += event.Text.size();
    } else {
        --_messages;
        _bytes -= event.Text.size();
    }
}

void WebSocketEventQueue::Push(WebSocketEvent event) {
    {
        std::unique_lock lock(_mutex);
        if (event.Type == WebSocketEvent::Kind::Message &&
            (_messages >= _limits.MaxMessages || event.Text.size() > _limits.MaxBytes - _bytes)) {
            ++_dropped;
            // exchange sets the flag and gives its old value, so only the first drop of a run is
            // logged; TakeAll ends the run. The figures are copied and the lock released first, so
            // that logging does not hold up other threads using the queue.
            if (!std::exchange(_dropping, true)) {
                const std::size_t messages = _messages;
                const std::size_t bytes = _bytes;
                lock.unlock();
                Log::Error("The websocket's received messages are not being dispatched ({0} waiting, {1} "
                           "bytes): dropping new messages until they are",
                           messages, bytes);
            }
            return;
        }
        Count(event, true);
        _events.push_back(std::move(event));
    }
    _signal.notify_all();
}

std::deque<WebSocketEvent> WebSocketEventQueue::TakeAll() {
    std::lock_guard lock(_mutex);
    _messages = 0;
    _bytes = 0;
    _dropping = false;
    return std::exchange(_events, {});
}

void WebSocketEventQueue::PutBack(std::deque<WebSocketEvent> events) {
    std::lock_guard lock(_mutex);
    // TakeAll set the counters to zero, so these messages are counted again. If B and C come back
    // after D was queued, the order becomes B, C, D.
    for (const auto& event : events) {
        Count(event, true);
    }
    for (auto& event : _events) {
        events.push_back(std::move(event));
    }
    _events = std::move(events);
}

std::size_t WebSocketEventQueue::DroppedCount() const {
    std::lock_guard lock(_mutex);
    return _dropped;
}

std::size_t WebSocketEventQueue::Count() const {
    std::lock_guard lock(_mutex);
    return _events.size();
}

bool WebSocketEventQueue::WaitForCount(std::size_t count, double timeoutSeconds) const {
    std::unique_lock lock(_mutex);
    // The condition is tested before waiting and after each wake-up, so a count already reached
    // returns true at once, and a timeout returns whether it holds by then.
    return _signal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                            [&] { return _events.size() >= count; });
}

WebSocketBase::WebSocketBase()
    : _queue(std::make_shared<WebSocketEventQueue>()), _lifeToken(std::make_shared<int>(0)) {}

WebSocketBase::~WebSocketBase() = default;

void WebSocketBase::DispatchMessageQueue() {
    if (_dispatching) {
        return;
    }
    // The batch is local and the queue unlocked while handlers run, so events pushed meanwhile
    // wait for the next call.
    auto batch = _queue->TakeAll();
    if (batch.empty()) {
        return;
    }
    std::weak_ptr<int> alive = _lifeToken; // a handler may destroy the socket
    _dispatching = true;
    while (!batch.empty()) {
        WebSocketEvent event = std::move(batch.front());
        batch.pop_front();
        try {
            Raise(event);
        } catch (...) {
            // The event that threw is already off the batch and is not raised again. If the socket
            // is gone, its members must not be touched, and the remaining events go with the local
            // batch.
            if (!alive.expired()) {
                _dispatching = false;
                _queue->PutBack(std::move(batch));
            }
            throw;
        }
        if (alive.expired()) {
            return;
        }
    }
    _dispatching = false;
}

void WebSocketBase::Raise(WebSocketEvent& event) {
    switch (event.Type) {
    case WebSocketEvent::Kind::Open:
        // If Close was called before this dispatch, the state is no longer Connecting and the open
        // event must not turn it back. The state changes before the handlers run, so they see the
        // new one.
        if (_state == WebSocketState::Connecting) {
            _state = WebSocketState::Open;
        }
        _onOpen.Raise(this);
        break;
    case WebSocketEvent::Kind::Message:
        _onMessage.Raise(this, WebSocketMessageArgs{std::move(event.Text)});
        break;
    case WebSocketEvent::Kind::Error:
        _onError.Raise(this, WebSocketErrorArgs{std::move(event.Text)});
        break;
    case WebSocketEvent::Kind::Close:
        _state = WebSocketState::Closed;
        _onClose.Raise(this, WebSocketCloseArgs{event.Code});
        break;
    }
}

} // namespace engine::net
