#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"

#include <string>
#include <string_view>

namespace game {

// The daily rewards' progress: the start date as date-time text and the days claimed across weeks.
struct DailyRewardsData {
    // The text of the minimum date-time, which means unset.
    static constexpr std::string_view UnsetStartDateTimeUtc = "0001-01-01T00:00:00Z";

    std::string StartDateTimeUtc{UnsetStartDateTimeUtc};
    int RewardsClaimed = 0;

    // The start date (UTC; a text without a zone is read as UTC); an empty or unparsable text gives the
    // minimum date-time, unset.
    engine::DateTime GetStartDateTimeUtc() const;

    bool operator==(const DailyRewardsData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<DailyRewardsData>(
            "DailyRewardsData", Member("StartDateTimeUtc", &DailyRewardsData::StartDateTimeUtc),
            Member("RewardsClaimed", &DailyRewardsData::RewardsClaimed));
    }
};

} // namespace game
