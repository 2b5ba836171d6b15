#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace game {

// The rewarded-ad state: when the next ad reward may be claimed (UTC).
struct AdsData {
    engine::DateTime NextClaimDateTimeUtc;

    bool operator==(const AdsData&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<AdsData>(
            "AdsData", engine::json::Member("NextClaimDateTimeUtc", &AdsData::NextClaimDateTimeUtc));
    }
};

} // namespace game
