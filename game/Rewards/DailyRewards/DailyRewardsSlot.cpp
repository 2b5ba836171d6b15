/*
 * Connects a daily slot's claim to the provider's backend call, with the reward granted locally
 * while the call runs. Accepted becomes true; Refused and Failed both become false, which the base
 * slot answers with its error pop-up.
 */
#include "game/Rewards/DailyRewards/DailyRewardsSlot.h"

#include "engine/di/Container.h"
#include "game/Rewards/ClaimRewardService.h"
#include "game/Rewards/DailyRewards/DailyRewardsProvider.h"

#include <utility>

namespace game {

void DailyRewardsSlot::Inject(engine::di::Injector& injector) {
    _dailyRewardsProvider = injector.Resolve<DailyRewardsProvider>();
    _claimRewardService = injector.Resolve<ClaimRewardService>();
}

engine::Task<bool> DailyRewardsSlot::TryClaimReward(RewardModels rewardModels) {
    return ClaimDailyReward(_claimRewardService, _dailyRewardsProvider, std::move(rewardModels));
}

// Works only on its arguments and never on the slot, so it does not need the slot to stay alive;
// both services must outlive it.
engine::Task<bool> DailyRewardsSlot::ClaimDailyReward(ClaimRewardService* claimRewardService,
                                                      DailyRewardsProvider* dailyRewardsProvider,
                                                      RewardModels rewardModels) {
    engine::Task<ClaimAnswer> claim =
        ClaimWithLocalGrant(claimRewardService, std::move(rewardModels),
                            [dailyRewardsProvider] { return dailyRewardsProvider->UpdateDailyRewards(); });
    const ClaimAnswer answer = co_await claim;
    co_return answer == ClaimAnswer::Accepted;
}

} // namespace game
