#pragma once

#include "game/Ads/AdsLoadListener.h"
#include "game/Ads/AdsShowListener.h"
#include "sdk/ads/IRewardedAdService.h"

namespace game {

// Loads and shows the rewarded ad unit; the ad service reports to the two listeners.
class AdsServices {
public:
    AdsServices(sdk::IRewardedAdService& adService, AdsLoadListener& adsLoadListener,
                AdsShowListener& adsShowListener);

    void LoadRewardedAd();
    void ShowRewardedAd();

private:
    sdk::IRewardedAdService& _adService;
    AdsLoadListener& _adsLoadListener;
    AdsShowListener& _adsShowListener;
};

} // namespace game
