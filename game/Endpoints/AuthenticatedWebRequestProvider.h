#pragma once

#include "engine/async/Task.h"
#include "engine/net/HttpRequest.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"

#include <string>

namespace game {

// Builds every backend request: the address, the method and the signed-in user's identity.
class AuthenticatedWebRequestProvider {
public:
    explicit AuthenticatedWebRequestProvider(IOrvellsFirebaseAuth& firebaseAuth);

    // A request with no body whose only header is "Authorization": "Bearer " followed by the current ID
    // token (nothing after the space when signed out; the request is still made). A failure to get the token
    // passes out of the call.
    engine::Task<engine::net::HttpRequest> GetAuthenticatedWebRequest(std::string endpointLink,
                                                                      std::string method);

private:
    IOrvellsFirebaseAuth& _firebaseAuth;
};

} // namespace game
