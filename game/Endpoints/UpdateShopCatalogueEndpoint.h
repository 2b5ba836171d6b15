#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/Shop/ShopRefreshData.h"

#include <string>

namespace game {

// Rotates a shop category ("update-shop-catalogue-v2").
class UpdateShopCatalogueEndpoint final : public BackendEndpoint {
public:
    explicit UpdateShopCatalogueEndpoint(EndpointRequestSender& sender);

    // The rotation state of every category; Fail() for an empty, null or unparsable reply.
    engine::Task<EndpointResult<ShopRefreshData>> UpdateShopCatalogue(std::string category);
};

} // namespace game
