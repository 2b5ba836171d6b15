#pragma once

#include "engine/async/Task.h"
#include "engine/net/IHttpClient.h"
#include "game/Endpoints/AuthenticatedWebRequestProvider.h"
#include "game/Endpoints/Helpers/EndpointDefinition.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A request dropped because its sendOnlyIf condition no longer held when its token came.
class RequestNotSentException : public std::runtime_error {
public:
    RequestNotSentException()
        : std::runtime_error("The request was not sent: the signed-in user changed while it was made") {}
};

// Carries out the exchanges of every endpoint: the backend's base address, the request builder and the HTTP
// client. No retries and no time limit of the game's own.
class EndpointRequestSender {
public:
    // The setting that holds the backend's base address.
    static constexpr std::string_view BackendBaseUrlSetting = "BackendBaseUrl";

    EndpointRequestSender(AuthenticatedWebRequestProvider& requestProvider,
                          engine::net::IHttpClient& httpClient, std::string backendBaseUrl);

    // The base address, "/" and the path.
    std::string EndpointLink(std::string_view path) const;
    const std::string& BackendBaseUrl() const { return _backendBaseUrl; }

    // One exchange: the request from the builder, the body as raw bytes with the definition's content type
    // (if it names one), sent and awaited. Gives the reply text, or "" when the definition does not read it.
    // Raises engine::net::HttpTransportException when no answer came, EndpointRequestException for a status
    // outside 2xx, and whatever the token lookup raises (then nothing is sent). `sendOnlyIf`, when given, is
    // asked once the request holds its token: false sends nothing and raises RequestNotSentException (a
    // state saved for one player is never posted with another player's token).
    engine::Task<std::string> SendAsync(EndpointDefinition definition, std::string endpointLink,
                                        std::optional<std::string> body,
                                        std::function<bool()> sendOnlyIf = {});

private:
    AuthenticatedWebRequestProvider& _requestProvider;
    engine::net::IHttpClient& _httpClient;
    std::string _backendBaseUrl;
};

} // namespace game
