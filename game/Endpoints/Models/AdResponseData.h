#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"

#include <string>

namespace game {

// The reply of "ad-rewards-v2": the currency granted ("Coins" or "Diamonds"), the amount, and when the
// next ad reward may be claimed.
struct AdResponseData {
    std::string RewardType;
    int Amount = 0;
    engine::DateTime NextClaimDateTimeUtc;

    bool operator==(const AdResponseData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<AdResponseData>(
            "AdResponseData", Member("RewardType", &AdResponseData::RewardType),
            Member("Amount", &AdResponseData::Amount),
            Member("NextClaimDateTimeUtc", &AdResponseData::NextClaimDateTimeUtc));
    }
};

} // namespace game
