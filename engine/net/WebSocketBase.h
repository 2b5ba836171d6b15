#pragma once

#include "engine/net/WebSocket.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace engine::net {

struct WebSocketEvent {
    enum class Kind { Open, Message, Error, Close };
    Kind Type = Kind::Message;
    std::string Text;
    WebSocketCloseCode Code = WebSocketCloseCode::Abnormal;
};

// How many received messages may wait for dispatch, and how many bytes they may hold together.
struct WebSocketQueueLimits {
    std::size_t MaxMessages = 4096;
    std::size_t MaxBytes = std::size_t{64} * 1024 * 1024;
};

// Events waiting for dispatch. Thread-safe: the network thread pushes, the main thread takes. A message
// that would pass a limit is dropped, with one error line for each run of drops; open, error and close
// events are always kept.
class WebSocketEventQueue {
public:
    explicit WebSocketEventQueue(WebSocketQueueLimits limits = {}) : _limits(limits) {}
    void Push(WebSocketEvent event);
    void PushOpen() { Push({WebSocketEvent::Kind::Open, {}, {}}); }
    void PushMessage(std::string text) { Push({WebSocketEvent::Kind::Message, std::move(text), {}}); }
    void PushError(std::string message) { Push({WebSocketEvent::Kind::Error, std::move(message), {}}); }
    void PushClose(WebSocketCloseCode code) { Push({WebSocketEvent::Kind::Close, {}, code}); }

    std::deque<WebSocketEvent> TakeAll();
    // Puts events taken but not delivered back in front of those queued since.
    void PutBack(std::deque<WebSocketEvent> events);
    std::size_t Count() const;
    // Blocks until at least `count` events are queued or the timeout passes.
    bool WaitForCount(std::size_t count, double timeoutSeconds) const;
    // Messages dropped so far.
    std::size_t DroppedCount() const;

private:
    void Count(const WebSocketEvent& event, bool added);

    WebSocketQueueLimits _limits;
    mutable std::mutex _mutex;
    mutable std::condition_variable _signal;
    std::deque<WebSocketEvent> _events;
    std::size_t _messages = 0;
    std::size_t _bytes = 0;
    std::size_t _dropped = 0;
    bool _dropping = false;
};

// The event queue, its dispatch, the events and the main thread's view of the state, shared by the
// socket implementations.
class WebSocketBase : public IWebSocket {
public:
    WebSocketBase();
    ~WebSocketBase() override;

    WebSocketState State() const override { return _state; }
    void DispatchMessageQueue() override;

    Event<EmptyArgs, IWebSocket>& OnOpen() override { return _onOpen; }
    Event<WebSocketMessageArgs, IWebSocket>& OnMessage() override { return _onMessage; }
    Event<WebSocketErrorArgs, IWebSocket>& OnError() override { return _onError; }
    Event<WebSocketCloseArgs, IWebSocket>& OnClose() override { return _onClose; }

    // Events queued and not yet dispatched. Thread-safe.
    std::size_t QueuedEventCount() const { return _queue->Count(); }
    // Blocks until at least `count` events are queued or the timeout passes (for tests). Thread-safe.
    bool WaitForQueuedEvents(std::size_t count, double timeoutSeconds) const {
        return _queue->WaitForCount(count, timeoutSeconds);
    }

protected:
    const std::shared_ptr<WebSocketEventQueue>& Queue() const { return _queue; }
    void SetState(WebSocketState state) { _state = state; }
    // Expires when the socket is destroyed; work posted to the main thread checks it first.
    std::weak_ptr<void> LifeToken() const { return _lifeToken; }

private:
    void Raise(WebSocketEvent& event);

    std::shared_ptr<WebSocketEventQueue> _queue;
    std::shared_ptr<int> _lifeToken;
    WebSocketState _state = WebSocketState::Closed;
    bool _dispatching = false;
    Event<EmptyArgs, IWebSocket> _onOpen;
    Event<WebSocketMessageArgs, IWebSocket> _onMessage;
    Event<WebSocketErrorArgs, IWebSocket> _onError;
    Event<WebSocketCloseArgs, IWebSocket> _onClose;
};

} // namespace engine::net
