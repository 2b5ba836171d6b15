/*
 * Decides whether the rewards badge shows by asking the daily and the level reward providers, and
 * hands the answer to the indicator each time the button is enabled. Inject has to run before
 * that, because the resolved pointers are used without a null check. The records are read afresh
 * on each call, so a claim made elsewhere shows up at the next enable.
 */
#include "game/Rewards/MainMenuRewardsButton.h"

#include "engine/di/Container.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/NpcInfo/INpcDataUnsafeReadOnly.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Rewards/DailyRewards/DailyRewardsProvider.h"
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"

#include <algorithm>
#include <limits>

namespace game {

void MainMenuRewardsButton::Inject(engine::di::Injector& injector) {
    _dailyRewardsProvider = injector.Resolve<DailyRewardsProvider>();
    _levelRewardsProvider = injector.Resolve<LevelRewardsProvider>();
    _npcCollectionProvider = injector.Resolve<NpcCollectionDataProvider>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _levelsInfo = injector.Resolve<NpcPlayerRelationshipLevelsPointsDefinitions>();
}

void MainMenuRewardsButton::OnEnable() {
    const bool available = IsRewardAvailable();
    if (MainMenuRewardsIndicator* indicator = _indicator.Get()) {
        indicator->Setup(available);
    }
}

bool MainMenuRewardsButton::IsRewardAvailable() {
    // The level check runs only when no daily reward is claimable, so `_currentNpc` keeps its
    // earlier value when the daily check answers true.
    return IsDailyRewardAvailable() || IsLevelRewardAvailable();
}

bool MainMenuRewardsButton::IsDailyRewardAvailable() {
    const DailyRewardsData& daily = _dailyRewardsProvider->CurrentDailyRewardsData();
    _currentDaysClaimed = daily.RewardsClaimed;
    _startDateUTC = daily.GetStartDateTimeUtc();
    // The days of the current week, numbered as the rewards view numbers them (held within int).
    const long long firstDay =
        static_cast<long long>(std::max(_currentDaysClaimed, 0)) / DaysInWeek * DaysInWeek + 1;
    // The division drops the part week: 9 days claimed gives 9 / 7 * 7 + 1 = 8, so days 8 to 14
    // are tried. Exactly 7 claimed also gives 8, the start of the next week, and a negative count
    // is treated as 0, giving days 1 to 7.
    for (long long day = firstDay; day < firstDay + DaysInWeek; ++day) {
        // The loop counts in long long because the week can run past int; days beyond the int
        // maximum are all asked about as that maximum.
        const int dayNumber = static_cast<int>(std::min<long long>(day, std::numeric_limits<int>::max()));
        if (_dailyRewardsProvider->GetRewardState(dayNumber, _currentDaysClaimed, _startDateUTC) ==
            RewardState::UnlockedClaimable) {
            return true;
        }
    }
    return false;
}

bool MainMenuRewardsButton::IsLevelRewardAvailable() {
    _currentNpc = _npcSelectionServices->GetSelectedNpcId();
    if (_currentNpc.empty()) {
        return false; // no companion chosen yet: no record to read
    }
    return _levelRewardsProvider->IsAnyRewardClaimable(_npcCollectionProvider->GetNpcDataById(_currentNpc));
}

} // namespace game
