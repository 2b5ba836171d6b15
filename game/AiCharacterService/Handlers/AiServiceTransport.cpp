/*
 * Sends service requests with a bearer token and turns transport failures and HTTP error statuses
 * into one exception type. SendAsync awaits the token, then the HTTP client, and returns only the
 * body. The client and the auth object are held by reference and must outlive running calls.
 */
#include "game/AiCharacterService/Handlers/AiServiceTransport.h"

#include "engine/net/HttpTransportException.h"
#include "engine/text/PercentEncoding.h"
#include "game/AiCharacterService/Handlers/AiServiceRequestException.h"

#include <utility>

namespace game {

AiServiceTransport::AiServiceTransport(engine::net::IHttpClient& httpClient, IOrvellsFirebaseAuth& auth)
    : _httpClient(httpClient), _auth(auth) {}

std::string AiServiceTransport::EncodeId(std::string_view id) {
    // URL rules read a segment of "." or ".." as a step within the path, so these two ids are
    // spelled out; "a.b" goes the normal way.
    if (id == ".") {
        return "%2E";
    }
    if (id == "..") {
        return "%2E%2E";
    }
    return engine::PercentEncode(id);
}

engine::Task<std::optional<std::string>> AiServiceTransport::GetAuthorizationAsync() {
    std::string token = co_await _auth.GetAuthToken();
    if (token.empty()) {
        co_return std::nullopt;
    }
    co_return "Bearer " + token;
}

engine::Task<std::string> AiServiceTransport::SendAsync(engine::net::HttpRequest request) {
    // While signed out, the request still goes out, without the header.
    if (auto authorization = co_await GetAuthorizationAsync()) {
        request.AddHeader("Authorization", std::move(*authorization));
    }
    std::optional<engine::net::HttpResponse> response;
    std::string transportError;
    try {
        // The request is not moved, because its method and address are needed for the errors
        // below.
        response = co_await _httpClient.SendAsync(request);
    } catch (const engine::net::HttpTransportException& error) {
        transportError = error.ErrorText();
    }
    if (!response) {
        throw AiServiceRequestException(request.Method, request.Url, 0, std::move(transportError), {});
    }
    if (!response->IsSuccessStatus()) {
        throw AiServiceRequestException(request.Method, request.Url, response->StatusCode,
                                        std::move(response->Error), std::move(response->Body));
    }
    co_return std::move(response->Body);
}

} // namespace game
