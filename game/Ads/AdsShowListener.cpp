/*
 * Turns the ad service's show callbacks into events: a completion or failure of the rewarded unit
 * raises one of the two, and other units raise none.
 */
#include "game/Ads/AdsShowListener.h"

#include "engine/log/Log.h"
#include "game/Ads/AdUnitIdProvider.h"

namespace game {

void AdsShowListener::OnShowStart(const std::string& /*adUnitId*/) {}

void AdsShowListener::OnShowClick(const std::string& /*adUnitId*/) {}

void AdsShowListener::OnShowComplete(const std::string& adUnitId, sdk::AdShowCompletionState state) {
    if (adUnitId != AdUnitIdProvider::RewardedAdUnitId) {
        return;
    }
    // Every state other than Completed, a skip included, counts as not watched.
    if (state == sdk::AdShowCompletionState::Completed) {
        _rewardedAdShowCompletedEvent.Raise(this);
    } else {
        _rewardedAdNotWatchedEvent.Raise(this);
    }
}

void AdsShowListener::OnShowFailure(const std::string& adUnitId, sdk::AdErrorKind error,
                                    const std::string& message) {
    // Logged before the unit is checked, so a failure of another unit leaves a trace too.
    engine::Log::Info("Error showing Ad Unit {0}: {1} - {2}", adUnitId, sdk::ToText(error), message);
    if (adUnitId == AdUnitIdProvider::RewardedAdUnitId) {
        _rewardedAdNotWatchedEvent.Raise(this);
    }
}

} // namespace game
