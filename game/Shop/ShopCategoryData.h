#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"

#include <string>
#include <vector>

namespace game {

// One rotating shop category: its next rotation (UTC) and the item ids of the current rotation.
struct ShopCategoryData {
    engine::DateTime NextRefreshDateTimeUtc;
    std::vector<std::string> CurrentCatalogue;

    bool operator==(const ShopCategoryData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<ShopCategoryData>(
            "ShopCategoryData", Member("NextRefreshDateTimeUtc", &ShopCategoryData::NextRefreshDateTimeUtc),
            Member("CurrentCatalogue", &ShopCategoryData::CurrentCatalogue));
    }
};

} // namespace game
