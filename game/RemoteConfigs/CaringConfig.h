#pragma once

#include "engine/json/JsonRecord.h"

namespace game {

// Care tuning values of the remote configuration; all zero in a new record.
struct CaringConfig {
    int CaringRewardCoin = 0;
    int CaringRewardExperiencePoints = 0;
    // Factor applied to both care rewards while happiness is at its maximum.
    int CaringRewardMultiplier = 0;
    int MaxHunger = 0;
    int MaxPet = 0;
    int MaxClean = 0;
    int MaxExcercise = 0; // spelled so on the wire
    int SicknessTriggerThreshold = 0;
    int SicknessTriggerPeriod = 0;

    bool operator==(const CaringConfig&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<CaringConfig>(
            "CaringConfig", Member("CaringRewardCoin", &CaringConfig::CaringRewardCoin),
            Member("CaringRewardExperiencePoints", &CaringConfig::CaringRewardExperiencePoints),
            Member("CaringRewardMultiplier", &CaringConfig::CaringRewardMultiplier),
            Member("MaxHunger", &CaringConfig::MaxHunger), Member("MaxPet", &CaringConfig::MaxPet),
            Member("MaxClean", &CaringConfig::MaxClean), Member("MaxExcercise", &CaringConfig::MaxExcercise),
            Member("SicknessTriggerThreshold", &CaringConfig::SicknessTriggerThreshold),
            Member("SicknessTriggerPeriod", &CaringConfig::SicknessTriggerPeriod));
    }
};

} // namespace game
