#pragma once

#include "game/UnlockableSystem/BasicData/UnlockableBasicData.h"
#include "game/UnlockableSystem/Npcs/NpcUnlockableCriteria.h"

#include <string>
#include <vector>

namespace game {

// A companion as a catalogue item.
struct NpcBasicData : UnlockableBasicData {
    // The companion definition this item unlocks.
    std::string NpcId;
    std::string UnlockableName;
    // The prices.
    std::vector<game::NpcUnlockableCriteria> NpcUnlockableCriteria;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcBasicData>(
            "NpcBasicData", UnlockableBasicData::JsonRecord(),
            engine::json::Member("NpcId", &NpcBasicData::NpcId),
            engine::json::Member("UnlockableName", &NpcBasicData::UnlockableName),
            engine::json::Member("NpcUnlockableCriteria", &NpcBasicData::NpcUnlockableCriteria));
    }
};

} // namespace game
