#pragma once

#include "engine/json/JsonRecord.h"

#include <map>
#include <string>

namespace game {

// The player's item counts: item template ids, and catalogue ids (owned when the count is above 0).
struct InventoryData {
    std::map<std::string, int> ItemCounts;

    bool operator==(const InventoryData&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<InventoryData>(
            "InventoryData", engine::json::Member("ItemCounts", &InventoryData::ItemCounts));
    }
};

} // namespace game
