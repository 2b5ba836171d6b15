/*
 * Declares the slot of a daily reward, which supplies the claim step that the base slot's flow
 * awaits.
 */
#pragma once

#include "game/Rewards/BaseRewardSlot.h"

namespace game {

class ClaimRewardService;
class DailyRewardsProvider;

// The reward of one day.
class DailyRewardsSlot : public BaseRewardSlot {
public:
    void Inject(engine::di::Injector& injector) override;

protected:
    // The local grant around the daily claim.
    engine::Task<bool> TryClaimReward(RewardModels rewardModels) override;

private:
    // Static, so the running claim holds no pointer to the slot.
    static engine::Task<bool> ClaimDailyReward(ClaimRewardService* claimRewardService,
                                               DailyRewardsProvider* dailyRewardsProvider,
                                               RewardModels rewardModels);

    // Neither service is owned; Inject must set both before a claim starts.
    DailyRewardsProvider* _dailyRewardsProvider = nullptr;
    ClaimRewardService* _claimRewardService = nullptr;
};

} // namespace game
