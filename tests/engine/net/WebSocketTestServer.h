#pragma once

#include <boost/asio/awaitable.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::testing {

struct TestTlsIdentity {
    std::string CertificatePem;
    std::string PrivateKeyPem;
};

// A self-signed certificate (EC P-256, valid from an hour ago for a day) naming `dnsNames` as its
// subject alternative names, with its private key.
TestTlsIdentity MakeSelfSignedCertificate(const std::vector<std::string>& dnsNames);

// One accepted websocket connection, as the server's script sees it (on the server thread).
class WebSocketServerSession {
public:
    virtual ~WebSocketServerSession() = default;
    // The next text frame; nullopt once the client has closed or the connection failed.
    virtual boost::asio::awaitable<std::optional<std::string>> Read() = 0;
    virtual boost::asio::awaitable<void> Write(std::string text) = 0;
    // Starts the close handshake with `code` and waits for the client's answer.
    virtual boost::asio::awaitable<void> Close(std::uint16_t code) = 0;
};

// A websocket server on 127.0.0.1 (ephemeral port) with its own thread. Each connection runs `script`;
// when the script returns, the connection is closed (Normal) unless it already is. With a TLS identity
// it speaks wss. Stops and joins in the destructor.
class WebSocketTestServer {
public:
    using Script = std::function<boost::asio::awaitable<void>(WebSocketServerSession&)>;

    struct Handshake {
        std::string Target;
        std::string ServerName; // TLS server-name indication, empty without it
        std::vector<std::pair<std::string, std::string>> Headers;
        std::optional<std::string> Header(std::string_view name) const;
    };

    explicit WebSocketTestServer(Script script, std::optional<TestTlsIdentity> tls = std::nullopt);
    ~WebSocketTestServer();
    WebSocketTestServer(const WebSocketTestServer&) = delete;
    WebSocketTestServer& operator=(const WebSocketTestServer&) = delete;

    std::uint16_t Port() const;
    // "ws://127.0.0.1:<port>" (or wss://) followed by `path`.
    std::string Url(std::string_view path = "/") const;

    // Thread-safe records of what the server saw.
    std::vector<Handshake> Handshakes() const;
    std::vector<std::string> Received() const;           // every text frame read by the scripts, in order
    std::vector<std::uint16_t> ClientCloseCodes() const; // the code of each close the client started
    std::size_t EndedSessions() const;                   // connections whose script and close are done
    std::size_t FailedTlsHandshakes() const;
    // Blocks until `done` holds (tested after each record) or the timeout passes.
    bool WaitFor(const std::function<bool()>& done, double timeoutSeconds) const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::testing
