#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/Social/SocialData.h"

namespace game {

// The player's friends ("get-social-data").
class GetSocialDataEndpoint final : public BackendEndpoint {
public:
    explicit GetSocialDataEndpoint(EndpointRequestSender& sender);

    // A default SocialData (no friends) for an empty, null or unparsable reply.
    engine::Task<EndpointResult<SocialData>> GetFriends();
};

} // namespace game
