#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/NpcInfo/Checklist/NpcChecklist.h"
#include "game/NpcInfo/Checklist/NpcChecklistAction.h"

#include <optional>
#include <string>

namespace game {

// One care action on a companion ("npc-checklist-action-v5").
class NpcChecklistActionEndpoint final : public BackendEndpoint {
public:
    explicit NpcChecklistActionEndpoint(EndpointRequestSender& sender);

    // The companion's checklist after the action. An empty or null reply is Fail(): a checklist of zeros
    // would report every care task done. An unparsable reply is logged and raised.
    engine::Task<EndpointResult<NpcChecklist>> TryChecklistAction(std::string npcId,
                                                                  NpcChecklistAction npcChecklistAction,
                                                                  std::optional<std::string> extraInfo);

    // The action's name; a value without one as its number.
    static std::string GetActionRequestString(NpcChecklistAction action);
};

} // namespace game
