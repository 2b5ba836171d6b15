/*
 * Builds a request and adds a bearer token, awaiting the auth service on each call instead of
 * keeping a token here.
 */
#include "game/Endpoints/AuthenticatedWebRequestProvider.h"

#include <utility>

namespace game {

AuthenticatedWebRequestProvider::AuthenticatedWebRequestProvider(IOrvellsFirebaseAuth& firebaseAuth)
    : _firebaseAuth(firebaseAuth) {}

engine::Task<engine::net::HttpRequest>
AuthenticatedWebRequestProvider::GetAuthenticatedWebRequest(std::string endpointLink, std::string method) {
    engine::net::HttpRequest request(std::move(method), std::move(endpointLink));
    // A throw here ends the coroutine before any request is returned.
    std::string token = co_await _firebaseAuth.GetAuthToken();
    request.AddHeader("Authorization", "Bearer " + token);
    co_return request;
}

} // namespace game
