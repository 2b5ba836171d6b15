#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/WebSocketBase.h"
#include "engine/net/WebSocketUrl.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::net {

struct BeastWebSocketOptions {
    // PEM certificates trusted in addition to the system's store (a test's own authority). Verification
    // of the peer and of its host name stays on either way.
    std::string ExtraTrustedCertificatesPem;
    // Resolves a host to its addresses (IP text), on the network thread; empty: the system's resolver.
    // (Tests put a lookup here that hangs.)
    std::function<std::vector<std::string>(const std::string& host, std::uint16_t port)> HostLookup;
};

// A websocket client on Boost.Beast with its own network thread.
//
// wss:// verifies the server's certificate against the system's store and its host name (or IP address),
// and sends the host name for server-name indication. ws:// is refused for every host but 127.0.0.1, ::1
// and localhost (whose resolved addresses must be loopback too).
//
// Made on the main thread, which must run a FrameLoop: task completions are posted to that loop.
// Destruction closes the connection (a close handshake, cut off after a short wait) and joins the network
// thread; completions that arrive after that are dropped. A network thread still busy after that wait (a
// name lookup that hangs) is left to end on its own, holding what it uses, so the main loop never blocks
// on it.
class BeastWebSocket final : public WebSocketBase {
public:
    // Throws a WebSocketException for an address or header that CheckWebSocketRequest refuses.
    BeastWebSocket(const std::string& url, WebSocketHeaders headers = {}, BeastWebSocketOptions options = {});
    ~BeastWebSocket() override;
    BeastWebSocket(const BeastWebSocket&) = delete;
    BeastWebSocket& operator=(const BeastWebSocket&) = delete;

    Task<void> Connect() override;
    Task<void> SendText(std::string text) override;
    Task<void> Close() override;

    class Network;

private:
    friend class Network;
    // Main thread, posted by the network side.
    void OnConnected();
    void OnConnectFailed(std::exception_ptr error);
    void OnSendDone(std::uint64_t id, std::optional<std::string> error);
    void OnClosed();

    WebSocketUrl _url;
    WebSocketHeaders _headers;
    BeastWebSocketOptions _options;
    FrameLoop::PostTarget _mainThread;
    bool _connectCalled = false;
    TaskCompletionSource<void> _connect;
    std::optional<TaskCompletionSource<void>> _close;
    std::map<std::uint64_t, TaskCompletionSource<void>> _sends;
    std::uint64_t _nextSendId = 1;
    std::shared_ptr<Network> _network;
};

class BeastWebSocketFactory final : public IWebSocketFactory {
public:
    explicit BeastWebSocketFactory(BeastWebSocketOptions options = {}) : _options(std::move(options)) {}
    std::unique_ptr<IWebSocket> Create(const std::string& url, const WebSocketHeaders& headers) override {
        return std::make_unique<BeastWebSocket>(url, headers, _options);
    }

private:
    BeastWebSocketOptions _options;
};

} // namespace engine::net
