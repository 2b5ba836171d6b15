/*
 * Logs the outcome of ad loads and passes on only successful loads of the rewarded unit.
 */
#include "game/Ads/AdsLoadListener.h"

#include "engine/log/Log.h"
#include "game/Ads/AdUnitIdProvider.h"

namespace game {

void AdsLoadListener::OnAdLoaded(const std::string& adUnitId) {
    engine::Log::Info("Ad `{0}` loaded", adUnitId);
    // Compares the text, not the pointer, because the left side is a std::string.
    if (adUnitId == AdUnitIdProvider::RewardedAdUnitId) {
        _rewardedAdLoaded.Raise(this);
    }
}

void AdsLoadListener::OnAdFailedToLoad(const std::string& adUnitId, sdk::AdErrorKind error,
                                       const std::string& message) {
    engine::Log::Error("Error showing Ad {0}: {1} - {2}", adUnitId, sdk::ToText(error), message);
}

} // namespace game
