#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

namespace game {

// Gives an item to the companion ("send-gift").
class GiftingEndpoint final : public BackendEndpoint {
public:
    explicit GiftingEndpoint(EndpointRequestSender& sender);

    // The backend's answer; a reply other than true or false raises.
    engine::Task<EndpointResult<bool>> SendGift(std::string itemId);
};

} // namespace game
