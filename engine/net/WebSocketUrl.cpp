#include "engine/net/WebSocketUrl.h"

#include "engine/net/HttpRequest.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/Format.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::net {

namespace {

// A space (0x20) fails too. Bytes from 0x80 up fail whether char is signed (they are negative) or
// unsigned (they exceed 0x7f).
bool IsPrintableAscii(char c) {
    return c > 0x20 && c < 0x7f;
}

bool IsHostNameChar(char c) {
    // The cast matters: std::isalnum is undefined for negative values other than EOF.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// The five-digit limit keeps the sum at 99999 or less, so it cannot overflow before the range
// check. "00080" gives 80, while "0", "65536" and "+80" give nullopt.
std::optional<std::uint16_t> ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Compared without regard to case in CheckWebSocketRequest, so "host" is refused just like "Host".
constexpr std::array reservedHeaders = {
    std::string_view("Host"),
    std::string_view("Upgrade"),
    std::string_view("Connection"),
    std::string_view("Sec-WebSocket-Key"),
    std::string_view("Sec-WebSocket-Version"),
    std::string_view("Sec-WebSocket-Extensions"),
    std::string_view("Content-Length"),
    std::string_view("Transfer-Encoding"),
};

} // namespace

std::string WebSocketUrl::HostHeader() const {
    // A colon can only come from an IPv6 literal when Parse filled Host, since names may not
    // contain one. Host "::1" with port 8080 gives "[::1]:8080"; a secure "example.com" on port
    // 443 stays bare.
    std::string header = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    if (Port != (Secure ? 443 : 80)) {
        header += ":" + std::to_string(Port);
    }
    return header;
}

std::optional<WebSocketUrl> WebSocketUrl::Parse(std::string_view url) {
    WebSocketUrl result;
    if (StartsWithIgnoreCase(url, "wss://")) {
        result.Secure = true;
        url.remove_prefix(6);
    } else if (StartsWithIgnoreCase(url, "ws://")) {
        url.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    // Runs on the whole remainder before it is split, so no space, CR or LF can reach Host or
    // Target.
    if (!std::all_of(url.begin(), url.end(), IsPrintableAscii)) {
        return std::nullopt;
    }
    // The fragment goes first; otherwise a '/' or '?' inside it could be taken for the start of
    // the target.
    if (const auto hash = url.find('#'); hash != std::string_view::npos) {
        url = url.substr(0, hash);
    }
    // npos is the largest value, so min picks whichever delimiter comes first, or npos when there
    // is neither. "h:81?x=/a" splits into "h:81" and "?x=/a".
    const auto authorityEnd = std::min(url.find('/'), url.find('?'));
    std::string_view authority = url.substr(0, authorityEnd);
    std::string_view target =
        authorityEnd == std::string_view::npos ? std::string_view() : url.substr(authorityEnd);

    std::string_view host;
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // For "[::1]:90" the closing bracket is at 4, so the host is the 3 characters "::1" and
        // the rest is ":90".
        host = authority.substr(1, close - 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':')) {
                return std::nullopt;
            }
            port = rest.substr(1);
            // A colon without digits must fail here, because an empty port further down means "use
            // the scheme's default".
            if (port.empty()) {
                return std::nullopt;
            }
        }
        boost::system::error_code error;
        boost::asio::ip::make_address_v6(std::string(host), error);
        // make_address_v6 accepts a zone suffix such as "%eth0", so that form has to be refused
        // separately.
        if (error || host.find('%') != std::string_view::npos) {
            return std::nullopt;
        }
        result.IsIpAddress = true;
    } else {
        // Splitting at the first colon also keeps user info out: "user:pw@host" leaves "pw@host"
        // as the port, which ParsePort refuses, and a lone "user@host" fails on the '@'.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) {
                return std::nullopt;
            }
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostNameChar)) {
            return std::nullopt;
        }
        // An error is no failure here; it just means the host is a name and not a dotted IPv4
        // address.
        boost::system::error_code error;
        boost::asio::ip::make_address_v4(std::string(host), error);
        result.IsIpAddress = !error;
    }
    if (host.empty()) {
        return std::nullopt;
    }
    result.Host = std::string(host);
    if (port.empty()) {
        result.Port = result.Secure ? 443 : 80;
    } else if (auto parsed = ParsePort(port)) {
        result.Port = *parsed;
    } else {
        return std::nullopt;
    }
    if (target.empty()) {
        result.Target = "/";
    } else if (target.starts_with('?')) {
        result.Target = "/" + std::string(target);
    } else {
        result.Target = std::string(target);
    }
    return result;
}

bool IsLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "::1" || EqualsIgnoreCase(host, "localhost");
}

WebSocketUrl CheckWebSocketRequest(std::string_view url, const WebSocketHeaders& headers) {
    auto parsed = WebSocketUrl::Parse(url);
    if (!parsed) {
        throw WebSocketException("Malformed websocket address: expected wss://host[:port][/path]");
    }
    if (!parsed->Secure && !IsLoopbackHost(parsed->Host)) {
        throw WebSocketException(
            Format("Refusing unencrypted ws:// to {0}: only loopback hosts (127.0.0.1, ::1, "
                   "localhost) may use ws://; use wss://",
                   parsed->Host));
    }
    for (const auto& [name, value] : headers) {
        if (!IsHttpToken(name)) {
            throw WebSocketException("Invalid websocket header name");
        }
        for (std::string_view reserved : reservedHeaders) {
            if (EqualsIgnoreCase(name, reserved)) {
                throw WebSocketException(
                    Format("The websocket header {0} is set by the handshake itself", name));
            }
        }
        // Tab is allowed and bytes from 0x80 up pass. CR and LF are the important refusals, as
        // they would end the header line and let a value add headers of its own.
        const bool badValue = std::any_of(value.begin(), value.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && c != '\t') || byte == 0x7f;
        });
        if (badValue) {
            throw WebSocketException(
                Format("The value of the websocket header {0} holds a control character", name));
        }
    }
    return *parsed;
}

} // namespace engine::net
