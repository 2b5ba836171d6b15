/*
 * Stands in for a network socket: Connect, SendText and Close hand out tasks, and the test settles
 * the pending ones through the Complete and Fail methods. Open, error and close events go through
 * the base class queue, so handlers see them only when DispatchMessageQueue runs, while the tasks
 * finish inside the call that settles them. The factory keeps raw pointers to its sockets in a
 * shared registry, and a socket clears its own entry when it is destroyed.
 */
#include "engine/net/FakeWebSocket.h"

#include "engine/net/WebSocketUrl.h"

namespace engine::net {

FakeWebSocket::FakeWebSocket(const std::string& url, WebSocketHeaders headers)
    : _url(url), _headers(std::move(headers)) {
    CheckWebSocketRequest(_url, _headers);
    _connect.GetTask().MarkObserved(); // as the real socket: failures also arrive as error events
}

FakeWebSocket::~FakeWebSocket() {
    if (_onDestroyed) {
        _onDestroyed();
    }
}

Task<void> FakeWebSocket::Connect() {
    if (_connectCalled) {
        return Task<void>::FromException(
            std::make_exception_ptr(std::logic_error("Connect was already called on this websocket")));
    }
    _connectCalled = true;
    SetState(WebSocketState::Connecting);
    return _connect.GetTask();
}

Task<void> FakeWebSocket::SendText(std::string text) {
    if (State() != WebSocketState::Open) {
        return Task<void>::FromException(
            std::make_exception_ptr(WebSocketException("The websocket is not open")));
    }
    _sent.push_back(std::move(text));
    if (_completeSendsImmediately) {
        return CompletedTask();
    }
    _pendingSends.emplace_back();
    return _pendingSends.back().GetTask();
}

Task<void> FakeWebSocket::Close() {
    if (_close) {
        return _close->GetTask();
    }
    _close.emplace();
    // Without a Connect there is nothing for the test to finish, so the task completes here and no
    // close event is queued. Otherwise it stays pending until CompleteClose.
    if (!_connectCalled) {
        SetState(WebSocketState::Closed);
        _close->TrySetResult();
    } else if (State() != WebSocketState::Closed) {
        SetState(WebSocketState::Closing);
    }
    return _close->GetTask();
}

void FakeWebSocket::CompleteConnect() {
    Queue()->PushOpen();
    // The state turns Open before the task completes, because a continuation may run inside
    // TrySetResult and call SendText, which faults unless Open. If Close came first, the state
    // stays Closing.
    if (State() == WebSocketState::Connecting) {
        SetState(WebSocketState::Open);
    }
    _connect.TrySetResult();
}

void FakeWebSocket::FailConnect(const std::string& error) {
    // The state is not changed here; it turns Closed when the queued close is dispatched.
    Queue()->PushError(error);
    Queue()->PushClose(WebSocketCloseCode::Abnormal);
    _connect.TrySetException(std::make_exception_ptr(WebSocketException(error)));
}

bool FakeWebSocket::CompleteSend() {
    if (_pendingSends.empty()) {
        return false;
    }
    // Taken off the queue before it completes, since a continuation may call SendText or
    // CompleteSend and change _pendingSends meanwhile.
    TaskCompletionSource<void> source = std::move(_pendingSends.front());
    _pendingSends.pop_front();
    source.TrySetResult();
    return true;
}

bool FakeWebSocket::FailSend(const std::string& error) {
    if (_pendingSends.empty()) {
        return false;
    }
    TaskCompletionSource<void> source = std::move(_pendingSends.front());
    _pendingSends.pop_front();
    source.TrySetException(std::make_exception_ptr(WebSocketException(error)));
    return true;
}

void FakeWebSocket::CompleteClose(WebSocketCloseCode code) {
    Queue()->PushClose(code);
    if (State() == WebSocketState::Closing) {
        SetState(WebSocketState::Closed);
    }
    if (_close) {
        _close->TrySetResult();
    }
}

struct FakeWebSocketFactory::Registry {
    std::vector<FakeWebSocket*> Sockets;
};

FakeWebSocketFactory::FakeWebSocketFactory() : _registry(std::make_shared<Registry>()) {}

FakeWebSocketFactory::~FakeWebSocketFactory() = default;

std::unique_ptr<IWebSocket> FakeWebSocketFactory::Create(const std::string& url,
                                                         const WebSocketHeaders& headers) {
    auto socket = std::make_unique<FakeWebSocket>(url, headers);
    const std::size_t index = _registry->Sockets.size();
    _registry->Sockets.push_back(socket.get());
    // The weak pointer lets a socket outlive the factory: once the registry is gone, the callback
    // does nothing. Slots are set to null, not erased, so later indexes and CreatedCount do not
    // shift.
    socket->_onDestroyed = [weak = std::weak_ptr<Registry>(_registry), index] {
        if (auto registry = weak.lock()) {
            registry->Sockets[index] = nullptr;
        }
    };
    return socket;
}

std::size_t FakeWebSocketFactory::CreatedCount() const {
    return _registry->Sockets.size();
}

FakeWebSocket* FakeWebSocketFactory::Socket(std::size_t index) const {
    return index < _registry->Sockets.size() ? _registry->Sockets[index] : nullptr;
}

FakeWebSocket* FakeWebSocketFactory::Last() const {
    return _registry->Sockets.empty() ? nullptr : _registry->Sockets.back();
}

} // namespace engine::net
