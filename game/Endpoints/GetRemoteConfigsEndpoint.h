#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/RemoteConfigs/Config.h"

namespace game {

// The remote configuration ("get-remote-configs-v3").
class GetRemoteConfigsEndpoint final : public BackendEndpoint {
public:
    explicit GetRemoteConfigsEndpoint(EndpointRequestSender& sender);

    // A default Config for an empty, null or unparsable reply.
    engine::Task<EndpointResult<Config>> GetConfigData();
};

} // namespace game
