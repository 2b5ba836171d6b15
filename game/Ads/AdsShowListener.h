#pragma once

#include "engine/events/Event.h"
#include "sdk/ads/IRewardedAdService.h"

namespace game {

// Receives the ad service's show callbacks: raises RewardedAdShowCompletedEvent when the rewarded unit's
// ad was watched to the end, and RewardedAdNotWatchedEvent when it was skipped, ended otherwise or failed
// to show. Starts and clicks are ignored.
class AdsShowListener final : public sdk::IAdShowListener {
public:
    using CompletedEvent = engine::Event<engine::EmptyArgs, AdsShowListener>;

    void OnShowStart(const std::string& adUnitId) override;
    void OnShowClick(const std::string& adUnitId) override;
    void OnShowComplete(const std::string& adUnitId, sdk::AdShowCompletionState state) override;
    void OnShowFailure(const std::string& adUnitId, sdk::AdErrorKind error,
                       const std::string& message) override;

    CompletedEvent& RewardedAdShowCompletedEvent() { return _rewardedAdShowCompletedEvent; }
    CompletedEvent& RewardedAdNotWatchedEvent() { return _rewardedAdNotWatchedEvent; }

private:
    CompletedEvent _rewardedAdShowCompletedEvent;
    CompletedEvent _rewardedAdNotWatchedEvent;
};

} // namespace game
