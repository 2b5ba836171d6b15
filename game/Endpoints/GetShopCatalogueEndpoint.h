#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/Shop/ShopCatalogue.h"

namespace game {

// The shop's products ("get-shop-catalogue").
class GetShopCatalogueEndpoint final : public BackendEndpoint {
public:
    explicit GetShopCatalogueEndpoint(EndpointRequestSender& sender);

    // An empty catalogue for an empty, null or unparsable reply.
    engine::Task<EndpointResult<ShopCatalogue>> GetShopCatalogue();
};

} // namespace game
