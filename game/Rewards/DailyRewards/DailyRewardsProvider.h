#pragma once

#include "engine/async/Task.h"
#include "engine/loop/FrameLoop.h"
#include "engine/time/DateTime.h"
#include "game/Rewards/DailyRewards/DailyRewardsData.h"
#include "game/Rewards/Data/RewardState.h"
#include "game/UserData/InitDataProvider.h"

namespace engine {
class IPreferences;
}

namespace game {

class IMixpanelImplementation;
class INotificationsManagerBase;
class SetDailyRewardsEndpoint;

// The daily rewards: the player's progress from the player's data, which days are open, and the claim of
// the next day, which schedules the daily-reward reminder while notifications are allowed.
class DailyRewardsProvider {
public:
    DailyRewardsProvider(SetDailyRewardsEndpoint& setDailyRewardsEndpoint,
                         INotificationsManagerBase& notificationsManager, IMixpanelImplementation& mixpanel,
                         InitDataProvider& initDataProvider, engine::IPreferences& preferences,
                         engine::FrameLoop& loop = engine::FrameLoop::Current());

    // Subscribes to the player-data fetches.
    void OnInjected();

    // The progress as last fetched (a new record when the player's data has none), with the local changes
    // of accepted claims since.
    const DailyRewardsData& CurrentDailyRewardsData() const { return _currentDailyRewardsData; }

    // The state of day `days` (1-based, counted across weeks) for `currentDaysClaimed` days claimed since
    // `startDate`: Claimed up to the count; open once `days` whole days (fractional, now minus the start)
    // have passed, or at once for day 1 while the start is unset; an open day is UnlockedClaimable when it
    // is the next one, else UnlockedNotClaimable; otherwise Locked.
    RewardState GetRewardState(int days, int currentDaysClaimed, engine::DateTime startDate) const;

    // Asks the backend for the next daily reward. When it accepts: tracks DailyRewardClaimed, sets the
    // start date to now when it is unset, counts one more day, and schedules the reminder 24 hours from now
    // while notifications are allowed. Answers the backend's boolean; a failed call raises.
    engine::Task<bool> UpdateDailyRewards();

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    engine::DateTime UtcNow() const;

    SetDailyRewardsEndpoint& _setDailyRewardsEndpoint;
    INotificationsManagerBase& _notificationsManager;
    IMixpanelImplementation& _mixpanel;
    InitDataProvider& _initDataProvider;
    engine::IPreferences& _preferences;
    engine::FrameLoop& _loop;
    DailyRewardsData _currentDailyRewardsData;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
