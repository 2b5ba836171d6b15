/*
 * Guards calls that carry a token by comparing the origins of two addresses. The checks run from
 * missing to malformed to mismatched, so each failure gets its own message, and a normal return
 * means the address passed.
 */
#include "game/Endpoints/DeveloperEndpoints/DevServerAddress.h"

#include "engine/net/UrlOrigin.h"
#include "engine/text/Format.h"

#include <stdexcept>

namespace game {

void EnsureDevServerOnBackendHost(std::string_view settingName, std::string_view address,
                                  std::string_view backendBaseUrl) {
    if (address.empty()) {
        throw std::invalid_argument(
            engine::Format("The development server address (setting `{0}`) is not set", settingName));
    }
    // Parsing yields an empty optional for an address it cannot accept, and the later comparison
    // and message dereference this value.
    const auto server = engine::net::UrlOrigin::Parse(address);
    if (!server) {
        throw std::invalid_argument(engine::Format("The development server address (setting `{0}`) is not a "
                                                   "plain http or https address; no token is "
                                                   "sent to it",
                                                   settingName));
    }
    // A backend address that does not parse is refused too. It is tested first so that an empty
    // optional is never dereferenced.
    const auto backend = engine::net::UrlOrigin::Parse(backendBaseUrl);
    if (!backend || *server != *backend) {
        throw std::invalid_argument(engine::Format(
            "The development server address (setting `{0}`) leads to {1}, not to the backend host {2}; no "
            "token is sent to another host",
            settingName, server->ToString(),
            backend ? backend->ToString() : std::string("(not a plain address)")));
    }
}

} // namespace game
