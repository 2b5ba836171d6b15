#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/Ads/AdsShowListener.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Endpoints/AdRewardEndpoint.h"

namespace game {

// Claims the reward of every ad watched to the end: asks the backend, adds the granted coins or diamonds
// locally and raises OnAdResponseDataFetched with the reply; a call that brings no reward raises
// RewardClaimFailedEvent.
class AdsRewardProvider {
public:
    using ResponseEvent = engine::Event<AdResponseData, AdsRewardProvider>;

    AdsRewardProvider(AdRewardEndpoint& adRewardEndpoint, CurrencyDataProvider& currencyDataProvider,
                      AdsShowListener& adsShowListener);
    ~AdsRewardProvider();
    AdsRewardProvider(const AdsRewardProvider&) = delete;
    AdsRewardProvider& operator=(const AdsRewardProvider&) = delete;

    // Subscribes to the watched ads.
    void OnInjected();

    // One reward call. A reward type other than "Coins" or "Diamonds" adds nothing but is still reported;
    // an unsuccessful reply adds nothing and raises RewardClaimFailedEvent; so does a transport failure,
    // which is logged as a warning.
    engine::Task<void> ClaimRewardAsync();

    ResponseEvent& OnAdResponseDataFetched() { return _onAdResponseDataFetched; }
    engine::Event<engine::EmptyArgs, AdsRewardProvider>& RewardClaimFailedEvent() {
        return _rewardClaimFailedEvent;
    }

private:
    AdRewardEndpoint& _adRewardEndpoint;
    CurrencyDataProvider& _currencyDataProvider;
    AdsShowListener& _adsShowListener;
    ResponseEvent _onAdResponseDataFetched;
    engine::Event<engine::EmptyArgs, AdsRewardProvider> _rewardClaimFailedEvent;
    AdsShowListener::CompletedEvent::ScopedConnection _showCompleted;
    engine::CancellationTokenSource _lifetime;
};

} // namespace game
