#pragma once

#include "engine/async/Task.h"
#include "game/Caring/NpcHappinessData.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

#include <string>

namespace game {

// Brings a companion's happiness up to date ("set-npc-happiness-v3").
class SetNpcHappinessEndpoint final : public BackendEndpoint {
public:
    explicit SetNpcHappinessEndpoint(EndpointRequestSender& sender);

    // A new record (level 50) for an empty or null reply; an unparsable reply is logged and raised.
    engine::Task<EndpointResult<NpcHappinessData>> UpdateHappinessLevel(std::string npcId);
};

} // namespace game
