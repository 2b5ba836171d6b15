#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

namespace game {

// Cures a sick companion ("cure-action-v3").
class NpcCureActionEndpoint final : public BackendEndpoint {
public:
    explicit NpcCureActionEndpoint(EndpointRequestSender& sender);

    // The backend's answer; a reply other than true or false raises.
    engine::Task<EndpointResult<bool>> Cure(std::string npcId);
};

} // namespace game
