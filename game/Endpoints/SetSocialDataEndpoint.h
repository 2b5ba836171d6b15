#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

namespace game {

// Asks to become friends with an inviter ("set-social-data").
class SetSocialDataEndpoint final : public BackendEndpoint {
public:
    explicit SetSocialDataEndpoint(EndpointRequestSender& sender);

    // The backend's answer; a reply other than true or false raises.
    engine::Task<EndpointResult<bool>> SendFriendRequest(std::string inviteId);
};

} // namespace game
