#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/UserData/InitData.h"

namespace game {

// The player's saved state ("get-user-init-data-v10").
class GetUserInitDataEndpoint final : public BackendEndpoint {
public:
    explicit GetUserInitDataEndpoint(EndpointRequestSender& sender);

    // A default InitData for an empty or null reply. An unparsable reply is logged and raised: a default
    // snapshot would make a returning player look new.
    engine::Task<EndpointResult<InitData>> GetInitData();
};

} // namespace game
