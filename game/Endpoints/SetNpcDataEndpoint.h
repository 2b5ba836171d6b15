#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/NpcInfo/NpcDataCollectionOld.h"

#include <functional>

namespace game {

// Saves the whole companion record set ("set-npc-data").
class SetNpcDataEndpoint final : public BackendEndpoint {
public:
    explicit SetNpcDataEndpoint(EndpointRequestSender& sender);

    // The reply is not read. `sendOnlyIf` as for EndpointRequestSender::SendAsync.
    engine::Task<EndpointResult<>> SetNpcData(NpcDataCollectionOld dataCollectionOld,
                                              std::function<bool()> sendOnlyIf = {});
};

} // namespace game
