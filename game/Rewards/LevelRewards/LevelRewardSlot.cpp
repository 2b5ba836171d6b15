/*
 * Adds a glow to the base slot and routes its claim to the level rewards' backend call, with the
 * reward granted locally meanwhile. The claim runs in a static coroutine that gets its services as
 * arguments, so it does not reach back into the slot.
 */
#include "game/Rewards/LevelRewards/LevelRewardSlot.h"

#include "engine/di/Container.h"
#include "game/Rewards/ClaimRewardService.h"
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"
#include "game/Utils/ObjectHandles.h"

#include <utility>

namespace game {

void LevelRewardSlot::Inject(engine::di::Injector& injector) {
    _levelRewardsProvider = injector.Resolve<LevelRewardsProvider>();
    _claimRewardService = injector.Resolve<ClaimRewardService>();
}

void LevelRewardSlot::SetViewFromState(RewardState state) {
    // IsUnlocked covers both unlocked states, so the glow also shows on a level that waits for an
    // earlier claim.
    SetActive(_unlockedGlowEffect, IsUnlocked(state));
    BaseRewardSlot::SetViewFromState(state);
}

engine::Task<bool> LevelRewardSlot::TryClaimReward(RewardModels rewardModels) {
    return ClaimLevelReward(_claimRewardService, _levelRewardsProvider, std::move(rewardModels));
}

engine::Task<bool> LevelRewardSlot::ClaimLevelReward(ClaimRewardService* claimRewardService,
                                                     LevelRewardsProvider* levelRewardsProvider,
                                                     RewardModels rewardModels) {
    engine::Task<ClaimAnswer> claim =
        ClaimWithLocalGrant(claimRewardService, std::move(rewardModels),
                            [levelRewardsProvider] { return levelRewardsProvider->UpdateLevelRewards(); });
    const ClaimAnswer answer = co_await claim;
    // A refused grant has been taken back by now, so listeners see settled balances. They run
    // before the slot shows the answer, since the slot's flow still awaits this task.
    if (answer != ClaimAnswer::Failed) {
        claimRewardService->LevelRewardClaimed();
    }
    co_return answer == ClaimAnswer::Accepted;
}

} // namespace game
