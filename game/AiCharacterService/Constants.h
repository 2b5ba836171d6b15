#pragma once

#include "engine/config/Settings.h"

#include <string>
#include <string_view>

namespace game {

// Where the AI character service lives.
class Constants {
public:
    // The setting that holds the service's host.
    static constexpr std::string_view HostSetting = "AiServiceHost";

    // Throws std::runtime_error naming the setting when it is absent or empty.
    explicit Constants(const engine::Settings& settings);
    explicit Constants(std::string host);

    // The host followed by one "/".
    const std::string& EndpointUrl() const { return _endpointUrl; }

    // `protocol` ("https://" or "wss://") followed by EndpointUrl. A host that names its own scheme (a
    // loopback service: "http://127.0.0.1:8811") keeps it, in the family of `protocol`: http:// or
    // https:// for requests, ws:// or wss:// for websockets.
    std::string Address(std::string_view protocol) const;

private:
    std::string _endpointUrl;
};

} // namespace game
