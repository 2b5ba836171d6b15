#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

namespace game {

// One decoration slot's choice: the decoration object and its colour ("" when the object has no colours).
struct DecorationLocationData {
    std::string DecorationObjectId;
    std::string DecorationColorId;

    bool DecorationObjectIdExists() const { return !DecorationObjectId.empty(); }
    bool DecorationColorIdExists() const { return !DecorationColorId.empty(); }

    bool operator==(const DecorationLocationData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<DecorationLocationData>(
            "DecorationLocationData",
            Member("DecorationObjectId", &DecorationLocationData::DecorationObjectId),
            Member("DecorationColorId", &DecorationLocationData::DecorationColorId));
    }
};

} // namespace game
