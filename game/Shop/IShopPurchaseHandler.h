#pragma once

#include "engine/async/Task.h"
#include "game/Shop/ShopItem.h"
#include "game/Shop/ShopResult.h"

namespace game {

// Buys one shop product for soft currency.
class IShopPurchaseHandler {
public:
    virtual ~IShopPurchaseHandler() = default;
    virtual engine::Task<ShopResult> TryPurchaseItem(ShopItem shopItem) = 0;
};

} // namespace game
