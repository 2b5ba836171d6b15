/*
 * Fills a row of slots with the week that the claimed count falls in. Enabling reads the count and
 * the start date from the provider, initialises the slots and, the first time, subscribes to their
 * claims. A claim re-reads the count and runs the same fill, so the page moves on to the next week
 * after the seventh day.
 */
#include "game/Rewards/DailyRewards/DailyRewardsComponent.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "game/Rewards/DailyRewards/DailyRewardsProvider.h"

#include <algorithm>
#include <limits>

namespace game {

void DailyRewardsComponent::SetRewardSlots(const std::vector<BaseRewardSlot*>& slots) {
    _rewardSlots.assign(slots.begin(), slots.end());
}

std::size_t DailyRewardsComponent::DaysToWeek(int days) const {
    // Negative counts fall into week 0. With 16 days claimed, 16 / 7 gives week 2, and with two
    // collections that wraps to 0.
    std::size_t week = static_cast<std::size_t>(std::max(days, 0) / DaysInWeek);
    if (!_rewardCollections.empty() && week >= _rewardCollections.size()) {
        week %= _rewardCollections.size();
    }
    return week;
}

void DailyRewardsComponent::Inject(engine::di::Injector& injector) {
    _dailyRewardsProvider = injector.Resolve<DailyRewardsProvider>();
}

void DailyRewardsComponent::OnEnable() {
    const DailyRewardsData& data = _dailyRewardsProvider->CurrentDailyRewardsData();
    _currentDaysClaimed = data.RewardsClaimed;
    _startDateUtc = data.GetStartDateTimeUtc();
    InitializeWeek();
    // The page can be enabled many times, and a second subscription would handle each claim twice.
    // The slots must therefore be set before the first enable.
    if (!_subscribed) {
        _subscribed = true;
        for (const auto& handle : _rewardSlots) {
            if (BaseRewardSlot* slot = handle.Get()) {
                _claimed.push_back(
                    slot->OnRewardClaimedEvent().Subscribe(this, &DailyRewardsComponent::OnRewardClaimed));
            }
        }
    }
}

void DailyRewardsComponent::InitializeWeek() {
    if (_rewardCollections.empty() || !_iconDatabase) {
        engine::Log::Error("The daily rewards page has no reward collection or icons");
        return;
    }
    const RewardCollection* collection = _rewardCollections[DaysToWeek(_currentDaysClaimed)].get();
    // Integer division rounds down to the week's start: 16 claimed gives 14, so seven slots show
    // days 15 to 21.
    const long long firstDay =
        static_cast<long long>(std::max(_currentDaysClaimed, 0)) / DaysInWeek * DaysInWeek;
    for (std::size_t j = 0; j < _rewardSlots.size(); ++j) {
        BaseRewardSlot* slot = _rewardSlots[j].Get();
        if (!slot) {
            continue;
        }
        // Summed in long long and capped, so a huge count cannot overflow the day number.
        const int day = static_cast<int>(
            std::min<long long>(firstDay + static_cast<long long>(j) + 1, std::numeric_limits<int>::max()));
        const RewardModels rewards =
            collection && j < collection->Collection.size() ? collection->Collection[j] : RewardModels();
        slot->Initialize(day, rewards, *_iconDatabase,
                         _dailyRewardsProvider->GetRewardState(day, _currentDaysClaimed, _startDateUtc));
    }
}

void DailyRewardsComponent::OnRewardClaimed(BaseRewardSlot* /*sender*/, const engine::EmptyArgs& /*args*/) {
    _currentDaysClaimed = _dailyRewardsProvider->CurrentDailyRewardsData().RewardsClaimed;
    InitializeWeek();
}

} // namespace game
