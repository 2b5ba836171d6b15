/*
 * Runs one HTTP exchange: obtains an authenticated request, checks that it may still go out,
 * attaches the body, sends it and turns the response into text or an exception. Parameters are
 * taken by value so that they survive both awaits, but the text behind the definition's views must
 * outlive the call.
 */
#include "game/Endpoints/Helpers/EndpointRequestSender.h"

#include "game/Endpoints/EndpointRequestException.h"

#include <utility>

namespace game {

EndpointRequestSender::EndpointRequestSender(AuthenticatedWebRequestProvider& requestProvider,
                                             engine::net::IHttpClient& httpClient, std::string backendBaseUrl)
    : _requestProvider(requestProvider), _httpClient(httpClient), _backendBaseUrl(std::move(backendBaseUrl)) {
}

std::string EndpointRequestSender::EndpointLink(std::string_view path) const {
    // The base address should have no trailing slash: "base" and "send-gift" give
    // "base/send-gift".
    std::string link = _backendBaseUrl;
    link += '/';
    link += path;
    return link;
}

engine::Task<std::string> EndpointRequestSender::SendAsync(EndpointDefinition definition,
                                                           std::string endpointLink,
                                                           std::optional<std::string> body,
                                                           std::function<bool()> sendOnlyIf) {
    engine::net::HttpRequest request =
        co_await _requestProvider.GetAuthenticatedWebRequest(endpointLink, std::string(definition.Method));
    if (sendOnlyIf && !sendOnlyIf()) {
        throw RequestNotSentException();
    }
    // An empty string still counts as a body; only nullopt leaves the request without one.
    if (body) {
        request.Body = std::move(body);
        if (!definition.ContentType.empty()) {
            request.ContentType = std::string(definition.ContentType);
        }
    }
    engine::net::HttpResponse response = co_await _httpClient.SendAsync(std::move(request));
    if (!response.IsSuccessStatus()) {
        throw EndpointRequestException(std::move(endpointLink), response.StatusCode,
                                       std::move(response.Error), std::move(response.Body));
    }
    // The status was checked first, so a failure throws even when the reply is not read.
    co_return definition.ReadsReply ? std::move(response.Body) : std::string();
}

} // namespace game
