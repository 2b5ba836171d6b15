#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Shop/ShopItem.h"

#include <string>
#include <vector>

namespace game {

// The shop's products, as the backend defines them.
struct ShopCatalogue {
    std::vector<ShopItem> Items;

    bool operator==(const ShopCatalogue&) const = default;

    // The first product with this id (ordinal comparison), copied into `item`; false when there is none.
    bool TryGetItem(const std::string& productId, ShopItem& item) const {
        for (const ShopItem& candidate : Items) {
            if (candidate.ProductId == productId) {
                item = candidate;
                return true;
            }
        }
        return false;
    }

    static constexpr auto JsonRecord() {
        return engine::json::Record<ShopCatalogue>("ShopCatalogue",
                                                   engine::json::Member("Items", &ShopCatalogue::Items));
    }
};

} // namespace game
