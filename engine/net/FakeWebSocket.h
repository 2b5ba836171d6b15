#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "engine/net/WebSocketBase.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::net {

// A websocket for tests, driven by hand. It shares the real socket's event queue, dispatch and state
// rules; what the network would do, the test does: complete or fail the connect, push received frames,
// errors and closes into the queue, and complete or fail sends. Completions happen inside those calls
// (synchronously), not in a later frame. The Push methods are thread-safe; everything else is main-thread.
class FakeWebSocket final : public WebSocketBase {
public:
    // Refuses what the real socket refuses (CheckWebSocketRequest).
    explicit FakeWebSocket(const std::string& url = "wss://websocket.test/", WebSocketHeaders headers = {});
    ~FakeWebSocket() override;

    // Connecting; completes at CompleteConnect, faults at FailConnect.
    Task<void> Connect() override;
    // Faults at once unless Open; otherwise records the frame and waits for CompleteSend or FailSend
    // (or completes at once after SetCompleteSendsImmediately(true)).
    Task<void> SendText(std::string text) override;
    // Closing; completes at CompleteClose. Returns the same task when called again.
    Task<void> Close() override;

    const std::string& Url() const { return _url; }
    const WebSocketHeaders& Headers() const { return _headers; }
    bool IsConnectCalled() const { return _connectCalled; }
    bool IsCloseCalled() const { return _close.has_value(); }
    // Every frame passed to SendText while Open, in order.
    const std::vector<std::string>& SentFrames() const { return _sent; }
    std::size_t PendingSendCount() const { return _pendingSends.size(); }

    // Queues the open event and completes Connect (the state turns Open).
    void CompleteConnect();
    // Queues the error and a close (Abnormal) and faults Connect with a WebSocketException.
    void FailConnect(const std::string& error);

    void PushMessage(std::string text) { Queue()->PushMessage(std::move(text)); }
    void PushError(std::string message) { Queue()->PushError(std::move(message)); }
    // A close from the peer; the state turns Closed when it is dispatched.
    void PushClose(WebSocketCloseCode code) { Queue()->PushClose(code); }

    // Completes, or faults with a WebSocketException, the oldest pending send; false when none is pending.
    bool CompleteSend();
    bool FailSend(const std::string& error);
    void SetCompleteSendsImmediately(bool immediately) { _completeSendsImmediately = immediately; }

    // Queues the close event and completes Close (the state turns Closed).
    void CompleteClose(WebSocketCloseCode code = WebSocketCloseCode::Normal);

private:
    friend class FakeWebSocketFactory;

    std::function<void()> _onDestroyed;
    std::string _url;
    WebSocketHeaders _headers;
    bool _connectCalled = false;
    bool _completeSendsImmediately = false;
    TaskCompletionSource<void> _connect;
    std::optional<TaskCompletionSource<void>> _close;
    std::deque<TaskCompletionSource<void>> _pendingSends;
    std::vector<std::string> _sent;
};

// Makes FakeWebSockets and keeps track of them for the test.
class FakeWebSocketFactory final : public IWebSocketFactory {
public:
    FakeWebSocketFactory();
    ~FakeWebSocketFactory() override;

    std::unique_ptr<IWebSocket> Create(const std::string& url, const WebSocketHeaders& headers) override;

    std::size_t CreatedCount() const;
    // The socket made by the index-th Create; null once it is destroyed.
    FakeWebSocket* Socket(std::size_t index) const;
    // The most recent socket; null when none was made or it is destroyed.
    FakeWebSocket* Last() const;

private:
    struct Registry;
    std::shared_ptr<Registry> _registry;
};

} // namespace engine::net
