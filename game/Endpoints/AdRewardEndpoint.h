#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/Endpoints/Models/AdResponseData.h"

namespace game {

// The reward for a watched ad ("ad-rewards-v2").
class AdRewardEndpoint final : public BackendEndpoint {
public:
    explicit AdRewardEndpoint(EndpointRequestSender& sender);

    // Fail() for an empty, null or unparsable reply.
    engine::Task<EndpointResult<AdResponseData>> TryGetReward();
};

} // namespace game
