#pragma once

#include "engine/net/WebSocket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// The parts of a ws:// or wss:// address that a connection needs.
struct WebSocketUrl {
    bool Secure = false;      // wss://
    std::string Host;         // a name, or an IP address (IPv6 without brackets)
    std::uint16_t Port = 0;   // the explicit port, else 80 or 443
    std::string Target;       // path and query, "/" when empty; the fragment is dropped
    bool IsIpAddress = false; // Host is an IP literal

    // The Host header: the host (IPv6 in brackets) and ":port" unless the port is the scheme's default.
    std::string HostHeader() const;

    // Parses "ws://" or "wss://" (any case), a host, an optional port and an optional path and query.
    // No user info; printable ASCII only. Nullopt when malformed.
    static std::optional<WebSocketUrl> Parse(std::string_view url);
};

// 127.0.0.1, ::1 or localhost (any case).
bool IsLoopbackHost(std::string_view host);

// Parses `url` and checks it may be opened: wss://, or ws:// only to a loopback host. Checks the headers:
// valid names, no control characters in values, none of the handshake's own headers. Throws a
// WebSocketException naming the fault (never a header's value).
WebSocketUrl CheckWebSocketRequest(std::string_view url, const WebSocketHeaders& headers);

} // namespace engine::net
