/*
 * Keeps one progress record: a fetch of the player's data replaces it and an accepted claim
 * advances it. The state of a day is worked out from the arguments and the loop's clock alone, so
 * callers pass in the count and start date they read from the record. OnInjected has to run before
 * a fetch for that fetch to reach the record.
 */
#include "game/Rewards/DailyRewards/DailyRewardsProvider.h"

#include "engine/loop/FrameLoop.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Endpoints/SetDailyRewardsEndpoint.h"
#include "game/Notifications/NotificationExtensions.h"
#include "game/Utils/SaturatingMath.h"

#include <string>

namespace game {

DailyRewardsProvider::DailyRewardsProvider(SetDailyRewardsEndpoint& setDailyRewardsEndpoint,
                                           INotificationsManagerBase& notificationsManager,
                                           IMixpanelImplementation& mixpanel,
                                           InitDataProvider& initDataProvider,
                                           engine::IPreferences& preferences, engine::FrameLoop& loop)
    : _setDailyRewardsEndpoint(setDailyRewardsEndpoint), _notificationsManager(notificationsManager),
      _mixpanel(mixpanel), _initDataProvider(initDataProvider), _preferences(preferences), _loop(loop) {}

void DailyRewardsProvider::OnInjected() {
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &DailyRewardsProvider::OnInitDataFetched);
}

void DailyRewardsProvider::OnInitDataFetched(InitDataProvider* /*sender*/, const InitDataFetchedArgs& args) {
    // The whole record is replaced, so the local changes of earlier claims last only until the
    // next fetch.
    const auto& initData = args.InitData();
    _currentDailyRewardsData =
        initData && initData->DailyRewards ? *initData->DailyRewards : DailyRewardsData();
}

RewardState DailyRewardsProvider::GetRewardState(int days, int currentDaysClaimed,
                                                 engine::DateTime startDate) const {
    // The count is checked first, so a claimed day stays Claimed whatever the start date says.
    if (currentDaysClaimed >= days) {
        return RewardState::Claimed;
    }
    // With the start 3.5 days ago and 2 days claimed, day 3 is open and claimable while day 4 is
    // Locked. With 1 day claimed, day 3 is open but has to wait for day 2.
    const bool open = startDate.IsMinValue() ? days == 1 : (UtcNow() - startDate).TotalDays() >= days;
    if (!open) {
        return RewardState::Locked;
    }
    // Widened so that adding 1 to the largest int cannot overflow.
    return static_cast<long long>(days) == static_cast<long long>(currentDaysClaimed) + 1
               ? RewardState::UnlockedClaimable
               : RewardState::UnlockedNotClaimable;
}

engine::Task<bool> DailyRewardsProvider::UpdateDailyRewards() {
    engine::Task<EndpointResult<bool>> call = _setDailyRewardsEndpoint.SetDailyReward();
    const EndpointResult<bool> result = co_await call;
    const bool accepted = result.IsSuccessful && result.Result;
    if (accepted) {
        _mixpanel.TrackEvent(std::string(ToName(OrvellsAnalyticsEvent::DailyRewardClaimed)));
        // Read once, so a start date set here and the reminder count from the same moment.
        const engine::DateTime now = UtcNow();
        // Only an unset start is written; moving it on later claims would shift when the following
        // days open.
        if (_currentDailyRewardsData.GetStartDateTimeUtc().IsMinValue()) {
            _currentDailyRewardsData.StartDateTimeUtc = now.ToIso8601();
        }
        _currentDailyRewardsData.RewardsClaimed = SaturatingAdd(_currentDailyRewardsData.RewardsClaimed, 1);
        NotificationExtensions::ScheduleIfEnabled(_notificationsManager, _preferences,
                                                  NotificationValues::DailyRewardReminder,
                                                  now + NotificationValues::ReminderDelay);
    }
    co_return accepted;
}

engine::DateTime DailyRewardsProvider::UtcNow() const {
    return engine::DateTime::SpecifyKind(_loop.Time().UtcNow(), engine::DateTimeKind::Utc);
}

} // namespace game
