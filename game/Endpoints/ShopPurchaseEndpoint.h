#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

#include <string>

namespace game {

// Buys a shop product for soft currency ("shop-purchasing-v1").
class ShopPurchaseEndpoint final : public BackendEndpoint {
public:
    explicit ShopPurchaseEndpoint(EndpointRequestSender& sender);

    // Whether the backend sold it; false for an empty, null or unparsable reply.
    engine::Task<EndpointResult<bool>> TryPurchase(std::string productId);
};

} // namespace game
