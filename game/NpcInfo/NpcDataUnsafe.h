#pragma once

#include "engine/json/JsonRecord.h"
#include "game/NpcInfo/INpcDataUnsafeReadOnly.h"

#include <optional>

namespace game {

// One companion's saved record: friendship experience, level rewards claimed and the saved outfit.
class NpcDataUnsafe : public INpcDataUnsafeReadOnly {
public:
    int ExperiencePoints = 0;
    int RewardsClaimed = 0;
    // Null in a new record until the first outfit is saved.
    std::optional<NpcCustomizationOptions> CustomizationOptions;

    int GetExperiencePoints() const override { return ExperiencePoints; }
    int GetRewardsClaimed() const override { return RewardsClaimed; }
    const std::optional<NpcCustomizationOptions>& GetCustomizationOptions() const override {
        return CustomizationOptions;
    }

    bool operator==(const NpcDataUnsafe& other) const {
        return ExperiencePoints == other.ExperiencePoints && RewardsClaimed == other.RewardsClaimed &&
               CustomizationOptions == other.CustomizationOptions;
    }

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcDataUnsafe>(
            "NpcDataUnsafe", Member("ExperiencePoints", &NpcDataUnsafe::ExperiencePoints),
            Member("RewardsClaimed", &NpcDataUnsafe::RewardsClaimed),
            Member("CustomizationOptions", &NpcDataUnsafe::CustomizationOptions));
    }
};

} // namespace game
