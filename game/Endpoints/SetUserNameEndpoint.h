#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

#include <string>

namespace game {

// Saves the user name ("set-user-name").
class SetUserNameEndpoint final : public BackendEndpoint {
public:
    explicit SetUserNameEndpoint(EndpointRequestSender& sender);

    // The reply is not read.
    engine::Task<EndpointResult<>> SetUserName(std::string userName);
};

} // namespace game
