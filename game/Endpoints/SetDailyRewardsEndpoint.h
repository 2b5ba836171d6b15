#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

namespace game {

// Claims the next daily reward ("daily-rewards-v2").
class SetDailyRewardsEndpoint final : public BackendEndpoint {
public:
    explicit SetDailyRewardsEndpoint(EndpointRequestSender& sender);

    // The backend's answer; a reply other than true or false raises.
    engine::Task<EndpointResult<bool>> SetDailyReward();
};

} // namespace game
