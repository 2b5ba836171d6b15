#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Shop/ShopItem.h"

#include <vector>

namespace game {

// The shop's products, as the backend defines them.
struct ShopCatalogue {
    std::vector<ShopItem> Items;

    bool operator==(const ShopCatalogue&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<ShopCatalogue>("ShopCatalogue",
                                                   engine::json::Member("Items", &ShopCatalogue::Items));
    }
};

} // namespace game
