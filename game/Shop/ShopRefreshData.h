#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Shop/ShopCategoryData.h"

#include <map>
#include <string>

namespace game {

// The rotation state of the shop: category name ("Cosmetics", "Decorations") -> its rotation.
struct ShopRefreshData {
    std::map<std::string, ShopCategoryData> ShopRefreshTime;

    bool operator==(const ShopRefreshData&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<ShopRefreshData>(
            "ShopRefreshData", engine::json::Member("ShopRefreshTime", &ShopRefreshData::ShopRefreshTime));
    }
};

} // namespace game
