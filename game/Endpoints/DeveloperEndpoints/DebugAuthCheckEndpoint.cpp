/*
 * Sends a given token to the development server and reports the verdict through completion or an
 * exception. The host check comes first, so the token never leaves for another host.
 */
#include "game/Endpoints/DeveloperEndpoints/DebugAuthCheckEndpoint.h"

#include "game/Endpoints/DeveloperEndpoints/DevServerAddress.h"
#include "game/Endpoints/EndpointRequestException.h"

#include <utility>

namespace game {

// The link is built from the member because the parameter has already been moved from. This relies
// on _serverAddress being declared before _endpointLink.
DebugAuthCheckEndpoint::DebugAuthCheckEndpoint(engine::net::IHttpClient& httpClient,
                                               std::string backendBaseUrl, std::string serverAddress)
    : _httpClient(httpClient), _backendBaseUrl(std::move(backendBaseUrl)),
      _serverAddress(std::move(serverAddress)), _endpointLink(_serverAddress + "/clientAuth/isAuthorized") {}

engine::Task<void> DebugAuthCheckEndpoint::CheckAuthValidity(std::string authToken) {
    EnsureDevServerOnBackendHost(ServerAddressSetting, _serverAddress, _backendBaseUrl);
    engine::net::HttpRequest request("GET", _endpointLink);
    request.AddHeader("Authorization", "Bearer " + authToken);
    engine::net::HttpResponse response = co_await _httpClient.SendAsync(std::move(request));
    // Success returns nothing, so finishing without an exception is the positive answer.
    if (!response.IsSuccessStatus()) {
        throw EndpointRequestException(_endpointLink, response.StatusCode, std::move(response.Error),
                                       std::move(response.Body));
    }
}

} // namespace game
