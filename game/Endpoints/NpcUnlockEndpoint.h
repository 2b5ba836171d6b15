#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

#include <string>

namespace game {

// Unlocks a companion ("unlock-npc").
class NpcUnlockEndpoint final : public BackendEndpoint {
public:
    explicit NpcUnlockEndpoint(EndpointRequestSender& sender);

    // Whether the backend unlocked it; false for an empty, null or unparsable reply.
    engine::Task<EndpointResult<bool>> TryUnlock(std::string productId, std::string unlockableId);
};

} // namespace game
