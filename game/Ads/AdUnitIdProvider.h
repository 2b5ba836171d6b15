#pragma once

namespace game {

// The ad units of the rewarded-video ad service.
struct AdUnitIdProvider {
    static constexpr const char* AndroidAdUnitId = "Rewarded_Android";
    // The unit in use.
    static constexpr const char* RewardedAdUnitId = AndroidAdUnitId;
};

} // namespace game
