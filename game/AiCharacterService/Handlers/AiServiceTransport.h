#pragma once

#include "engine/async/Task.h"
#include "engine/json/JsonCodec.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/IHttpClient.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The HTTP side shared by the AI character service endpoints: every request carries the signed-in
// user's ID token, and every failure surfaces as an exception.
class AiServiceTransport {
public:
    AiServiceTransport(engine::net::IHttpClient& httpClient, IOrvellsFirebaseAuth& auth);

    // "Bearer <ID token>", or nothing while signed out.
    engine::Task<std::optional<std::string>> GetAuthorizationAsync();

    // Sends the request with the Authorization header and gives the reply body. Throws
    // AiServiceRequestException for a transport failure or an HTTP error status.
    engine::Task<std::string> SendAsync(engine::net::HttpRequest request);

    // An id as one path segment or query value: percent-encoded, and "." or ".." with escaped dots, so
    // that no id can move the address to another resource.
    static std::string EncodeId(std::string_view id);

    // The record in a reply body: nothing for an empty body or the text null; throws the reader's
    // JsonError for anything it cannot read.
    template <class T> static std::optional<T> ReadReply(std::string_view body) {
        return engine::json::ReadOptional<T>(body);
    }

private:
    engine::net::IHttpClient& _httpClient;
    IOrvellsFirebaseAuth& _auth;
};

} // namespace game
