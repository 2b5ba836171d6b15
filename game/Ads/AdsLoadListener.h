#pragma once

#include "engine/events/Event.h"
#include "sdk/ads/IRewardedAdService.h"

namespace game {

// Receives the ad service's load callbacks: raises RewardedAdLoaded when the rewarded unit has loaded.
class AdsLoadListener final : public sdk::IAdLoadListener {
public:
    using LoadedEvent = engine::Event<engine::EmptyArgs, AdsLoadListener>;

    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, sdk::AdErrorKind error,
                          const std::string& message) override;

    LoadedEvent& RewardedAdLoaded() { return _rewardedAdLoaded; }

private:
    LoadedEvent _rewardedAdLoaded;
};

} // namespace game
