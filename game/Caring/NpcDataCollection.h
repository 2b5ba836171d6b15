#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Caring/NpcData.h"

#include <map>
#include <string>

namespace game {

// The care record set: companion id -> care record. Owned by the backend; the client never posts it.
struct NpcDataCollection {
    std::map<std::string, NpcData> NpcSpecificData;

    bool operator==(const NpcDataCollection&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcDataCollection>(
            "NpcDataCollection",
            engine::json::Member("NpcSpecificData", &NpcDataCollection::NpcSpecificData));
    }
};

} // namespace game
