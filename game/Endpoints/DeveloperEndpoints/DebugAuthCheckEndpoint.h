#pragma once

#include "engine/async/Task.h"
#include "engine/net/IHttpClient.h"

#include <string>
#include <string_view>

namespace game {

// Asks the development server whether a token is authorised ("clientAuth/isAuthorized"). Nothing in the
// game calls it.
class DebugAuthCheckEndpoint {
public:
    // The setting that holds the development server's address for the token check.
    static constexpr std::string_view ServerAddressSetting = "DevServerSecondaryUrl";

    DebugAuthCheckEndpoint(engine::net::IHttpClient& httpClient, std::string backendBaseUrl,
                           std::string serverAddress);

    // The server's address followed by "/clientAuth/isAuthorized".
    const std::string& GetEndpointLink() const { return _endpointLink; }

    // A GET with "Authorization: Bearer " and the given token (not the signed-in user's); the reply is not
    // read. Raises std::invalid_argument, before anything is sent, unless the server is the backend's own
    // host; engine::net::HttpTransportException when no answer came and EndpointRequestException for a
    // status outside 2xx.
    engine::Task<void> CheckAuthValidity(std::string authToken);

private:
    engine::net::IHttpClient& _httpClient;
    std::string _backendBaseUrl;
    std::string _serverAddress;
    std::string _endpointLink;
};

} // namespace game
