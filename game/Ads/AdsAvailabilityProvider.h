#pragma once

#include "engine/di/Container.h"
#include "engine/events/Event.h"
#include "engine/loop/FrameLoop.h"
#include "engine/time/DateTime.h"
#include "game/Ads/AdsRewardProvider.h"
#include "game/UserData/InitDataProvider.h"
#include "game/Utils/GameClockAlarm.h"

namespace game {

// Whether a rewarded ad may be offered now. The cooldown until the next claim comes from the player's data
// and from every reward reply, and runs on the game clock; each cooldown ends with one NewAdAvailableEvent.
// Before any data no ad is available; a player's data without ad data makes one available at once.
class AdsAvailabilityProvider final : public engine::di::ITickable {
public:
    using AdsEvent = engine::Event<engine::EmptyArgs, AdsAvailabilityProvider>;

    AdsAvailabilityProvider(AdsRewardProvider& adsRewardProvider, InitDataProvider& initDataProvider,
                            engine::FrameLoop& loop = engine::FrameLoop::Current());

    // Subscribes to the reward replies and the player-data fetches.
    void OnInjected();

    bool IsAdAvailable() const { return _isAdAvailable; }
    // When the next ad reward may be claimed (UTC); the minimum date until data arrives.
    engine::DateTime NextAvailableTime() const { return _nextAvailableTime; }

    // Ends the cooldown once the game clock reaches the next ad time.
    void Tick() override;

    // When a cooldown ends.
    AdsEvent& NewAdAvailableEvent() { return _newAdAvailableEvent; }
    // When a reward reply arrives (a cooldown starts).
    AdsEvent& AdShownEvent() { return _adShownEvent; }

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    void OnAdResponseDataFetched(AdsRewardProvider* sender, const AdResponseData& reply);

    AdsRewardProvider& _adsRewardProvider;
    InitDataProvider& _initDataProvider;
    engine::FrameLoop& _loop;
    bool _isAdAvailable = false;
    engine::DateTime _nextAvailableTime;
    GameClockAlarm _nextAd;
    AdsEvent _newAdAvailableEvent;
    AdsEvent _adShownEvent;
    AdsRewardProvider::ResponseEvent::ScopedConnection _adResponseDataFetched;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
