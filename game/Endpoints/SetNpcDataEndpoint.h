#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/NpcInfo/NpcDataCollectionOld.h"

namespace game {

// Saves the whole companion record set ("set-npc-data").
class SetNpcDataEndpoint final : public BackendEndpoint {
public:
    explicit SetNpcDataEndpoint(EndpointRequestSender& sender);

    // The reply is not read.
    engine::Task<EndpointResult<>> SetNpcData(const NpcDataCollectionOld& dataCollectionOld);
};

} // namespace game
