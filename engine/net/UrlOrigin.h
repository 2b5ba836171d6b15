#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// Where an http or https address sends its requests: the scheme, the host and the port.
struct UrlOrigin {
    std::string Scheme;     // "http" or "https"
    std::string Host;       // lower case; an IPv6 literal in brackets
    std::uint16_t Port = 0; // the explicit port, else 80 or 443

    bool operator==(const UrlOrigin&) const = default;

    // "scheme://host", with ":port" unless it is the scheme's default.
    std::string ToString() const;

    // Parses "http://" or "https://" (any case), a host of letters, digits, '-' and '.' (or an IPv6 literal
    // in brackets), an optional port and whatever follows from '/', '?' or '#'. Nullopt for anything else:
    // another scheme, user info ('@'), a backslash, a percent sign or a control character before the path, an
    // empty host or port, or a port above 65535.
    static std::optional<UrlOrigin> Parse(std::string_view url);
};

} // namespace engine::net
