/*
 * Reduces an http or https address to its scheme, host and port, and turns that back into text.
 * Parse cuts off the path, lowers the case, takes the host from the front and reads the port from
 * what is left, giving up at the first part it does not accept. Since the default port is filled
 * in, an address with ":443" and one without it give equal https origins.
 */
#include "engine/net/UrlOrigin.h"

#include "engine/text/AsciiCase.h"

namespace engine::net {

namespace {

// Anything but "https" gets 80; Parse refuses other schemes before it asks.
std::uint16_t DefaultPort(std::string_view scheme) {
    return scheme == "https" ? 443 : 80;
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsIpv6Character(char c) {
    return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

} // namespace

std::string UrlOrigin::ToString() const {
    std::string text = Scheme + "://" + Host;
    if (Port != DefaultPort(Scheme)) {
        text += ':' + std::to_string(Port);
    }
    return text;
}

std::optional<UrlOrigin> UrlOrigin::Parse(std::string_view url) {
    const std::size_t separator = url.find("://");
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    UrlOrigin origin;
    origin.Scheme = ToLowerAscii(url.substr(0, separator));
    if (origin.Scheme != "http" && origin.Scheme != "https") {
        return std::nullopt;
    }
    std::string_view authority = url.substr(separator + 3);
    // Without a delimiter find_first_of gives npos, and substr then keeps the whole text.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const std::string lower = ToLowerAscii(authority);
    std::string_view rest = lower;

    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        // A bracket at index 1 is the empty literal "[]".
        if (close == std::string_view::npos || close == 1) {
            return std::nullopt;
        }
        for (const char c : rest.substr(1, close - 1)) {
            if (!IsIpv6Character(c)) {
                return std::nullopt;
            }
        }
        origin.Host = std::string(rest.substr(0, close + 1));
        rest.remove_prefix(close + 1);
    } else {
        const std::size_t colon = rest.find(':');
        origin.Host = std::string(rest.substr(0, colon));
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon);
        if (origin.Host.empty()) {
            return std::nullopt;
        }
        // This also refuses user info: in "user@host" the '@' is not a host character.
        for (const char c : origin.Host) {
            if (!IsHostCharacter(c)) {
                return std::nullopt;
            }
        }
    }

    origin.Port = DefaultPort(origin.Scheme);
    if (rest.empty()) {
        return origin;
    }
    // A colon and one to five digits, so ":8443" has size 5. Five digits make at most 99999, which
    // fits in port before the range check below.
    if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6) {
        return std::nullopt;
    }
    unsigned port = 0;
    for (const char c : rest.substr(1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        port = port * 10 + static_cast<unsigned>(c - '0');
    }
    if (port > 65535) {
        return std::nullopt;
    }
    origin.Port = static_cast<std::uint16_t>(port);
    return origin;
}

} // namespace engine::net
