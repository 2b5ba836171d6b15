/*
 * Forwards load and show requests for one rewarded ad unit to the ad service, each with the
 * listener that receives the outcome. Service and listeners are held by reference and must outlive
 * this object.
 */
#include "game/Ads/AdsServices.h"

#include "game/Ads/AdUnitIdProvider.h"

namespace game {

AdsServices::AdsServices(sdk::IRewardedAdService& adService, AdsLoadListener& adsLoadListener,
                         AdsShowListener& adsShowListener)
    : _adService(adService), _adsLoadListener(adsLoadListener), _adsShowListener(adsShowListener) {}

void AdsServices::LoadRewardedAd() {
    _adService.Load(AdUnitIdProvider::RewardedAdUnitId, _adsLoadListener);
}

void AdsServices::ShowRewardedAd() {
    _adService.Show(AdUnitIdProvider::RewardedAdUnitId, _adsShowListener);
}

} // namespace game
