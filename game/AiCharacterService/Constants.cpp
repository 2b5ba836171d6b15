/*
 * Normalises the service host to end in one slash and joins it with a scheme, so that paths can be
 * appended directly.
 */
#include "game/AiCharacterService/Constants.h"

#include <utility>

namespace game {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

Constants::Constants(const engine::Settings& settings) : Constants(settings.RequireString(HostSetting)) {}

Constants::Constants(std::string host) : _endpointUrl(std::move(host)) {
    // Strips all trailing slashes before one is added: "host//" becomes "host/", and an empty host
    // becomes "/".
    while (!_endpointUrl.empty() && _endpointUrl.back() == '/') {
        _endpointUrl.pop_back();
    }
    _endpointUrl += '/';
}

std::string Constants::Address(std::string_view protocol) const {
    std::string_view host = _endpointUrl;
    bool secure = false;
    if (StartsWith(host, "https://")) {
        secure = true;
        host.remove_prefix(8);
    } else if (StartsWith(host, "http://")) {
        host.remove_prefix(7);
    } else {
        return std::string(protocol) + _endpointUrl;
    }
    const bool websocket = StartsWith(protocol, "ws");
    std::string scheme = websocket ? (secure ? "wss://" : "ws://") : (secure ? "https://" : "http://");
    return scheme + std::string(host);
}

} // namespace game
