#pragma once

#include "engine/json/JsonRecord.h"
#include <string>
#include <string_view>

namespace game {

// The daily rewards' progress: the start date as date-time text and the days claimed across weeks.
struct DailyRewardsData {
    // The text of the minimum date-time, which means unset.
    static constexpr std::string_view UnsetStartDateTimeUtc = "0001-01-01T00:00:00Z";

    std::string StartDateTimeUtc{UnsetStartDateTimeUtc};
    int RewardsClaimed = 0;

    bool operator==(const DailyRewardsData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<DailyRewardsData>(
            "DailyRewardsData", Member("StartDateTimeUtc", &DailyRewardsData::StartDateTimeUtc),
            Member("RewardsClaimed", &DailyRewardsData::RewardsClaimed));
    }
};

} // namespace game
