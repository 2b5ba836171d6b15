#pragma once

#include "engine/json/JsonCodec.h"
#include "engine/time/DateTime.h"
#include "game/Shop/ShopRefreshData.h"

#include <string>
#include <utility>
#include <vector>

namespace shoptest {

// One rotating category's data.
inline game::ShopCategoryData Rotation(engine::DateTime next, std::vector<std::string> ids = {}) {
    return game::ShopCategoryData{next, std::move(ids)};
}

// The reply of "update-shop-catalogue-v2" (or the player-data section) with these categories.
inline std::string RefreshData(std::vector<std::pair<std::string, game::ShopCategoryData>> categories) {
    game::ShopRefreshData data;
    for (auto& [name, category] : categories) {
        data.ShopRefreshTime[name] = std::move(category);
    }
    return engine::json::Write(data);
}

// A player's data holding only these rotations.
inline std::string
InitDataWithRotations(std::vector<std::pair<std::string, game::ShopCategoryData>> categories) {
    return R"({"ShopRefreshData":)" + RefreshData(std::move(categories)) + "}";
}

} // namespace shoptest
