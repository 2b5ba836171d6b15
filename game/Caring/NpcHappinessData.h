#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace game {

// A companion's happiness. The backend keeps the level within 0 to 100; a new record starts at half of that.
struct NpcHappinessData {
    static constexpr int MaxHappiness = 100;

    engine::DateTime LastDecrementedUTC;
    engine::DateTime LastCompletedChecklistUTC;
    int HappinessLevel = MaxHappiness / 2;

    // The level is exactly the ceiling.
    bool IsMaxHappy() const { return HappinessLevel == MaxHappiness; }
    // Back to half the ceiling.
    void IntializeHappiness() { HappinessLevel = MaxHappiness / 2; }

    bool operator==(const NpcHappinessData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcHappinessData>(
            "NpcHappinessData", Member("LastDecrementedUTC", &NpcHappinessData::LastDecrementedUTC),
            Member("LastCompletedChecklistUTC", &NpcHappinessData::LastCompletedChecklistUTC),
            Member("HappinessLevel", &NpcHappinessData::HappinessLevel));
    }
};

} // namespace game
