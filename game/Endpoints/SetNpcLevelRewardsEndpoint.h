#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

namespace game {

// Claims a companion's next level reward ("set-level-rewards-v4").
class SetNpcLevelRewardsEndpoint final : public BackendEndpoint {
public:
    explicit SetNpcLevelRewardsEndpoint(EndpointRequestSender& sender);

    // The backend's answer; a reply other than true or false raises.
    engine::Task<EndpointResult<bool>> SetLevelRewards(std::string npcId);
};

} // namespace game
