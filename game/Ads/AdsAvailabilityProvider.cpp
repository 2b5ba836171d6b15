/*
 * Keeps one availability flag and one alarm on the next claim time. Both data sources set the time
 * and arm the alarm, and Tick raises the event when it rings. OnInjected must run first, or
 * neither source reaches this class.
 */
#include "game/Ads/AdsAvailabilityProvider.h"

namespace game {

AdsAvailabilityProvider::AdsAvailabilityProvider(AdsRewardProvider& adsRewardProvider,
                                                 InitDataProvider& initDataProvider, engine::FrameLoop& loop)
    : _adsRewardProvider(adsRewardProvider), _initDataProvider(initDataProvider), _loop(loop) {}

void AdsAvailabilityProvider::OnInjected() {
    _adResponseDataFetched = _adsRewardProvider.OnAdResponseDataFetched().Subscribe(
        this, &AdsAvailabilityProvider::OnAdResponseDataFetched);
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &AdsAvailabilityProvider::OnInitDataFetched);
}

void AdsAvailabilityProvider::Tick() {
    if (_nextAd.TryRing(_loop.Time())) {
        // Set before the event, so handlers that ask IsAdAvailable get the new answer.
        _isAdAvailable = true;
        _newAdAvailableEvent.Raise(this);
    }
}

void AdsAvailabilityProvider::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    const auto& initData = args.InitData();
    if (!initData || !initData->AdsData) {
        _isAdAvailable = true;
        return;
    }
    _nextAvailableTime = initData->AdsData->NextClaimDateTimeUtc;
    _nextAd.Arm(_loop.Time(), _nextAvailableTime);
    // A claim time already in the past makes the ad available at once, without raising an event
    // here; a future one leaves it to Tick.
    _isAdAvailable = _nextAd.HasPassed(_loop.Time());
}

void AdsAvailabilityProvider::OnAdResponseDataFetched(AdsRewardProvider*, const AdResponseData& reply) {
    _nextAvailableTime = reply.NextClaimDateTimeUtc;
    _nextAd.Arm(_loop.Time(), _nextAvailableTime);
    _isAdAvailable = false;
    _adShownEvent.Raise(this);
}

} // namespace game
