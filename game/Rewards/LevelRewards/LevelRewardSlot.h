#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Rewards/BaseRewardSlot.h"

namespace game {

class ClaimRewardService;
class LevelRewardsProvider;

// The reward of one friendship level, with a glow while it is reached and not claimed.
class LevelRewardSlot : public BaseRewardSlot {
public:
    // Scene value.
    void SetUnlockedGlowEffect(engine::scene::GameObject* glow) { _unlockedGlowEffect = glow; }

    void Inject(engine::di::Injector& injector) override;
    void SetViewFromState(RewardState state) override;

protected:
    // The local grant around the selected companion's level claim; every answer, accepted or refused,
    // tells the claim service (a failed call does not).
    engine::Task<bool> TryClaimReward(RewardModels rewardModels) override;

private:
    static engine::Task<bool> ClaimLevelReward(ClaimRewardService* claimRewardService,
                                               LevelRewardsProvider* levelRewardsProvider,
                                               RewardModels rewardModels);

    engine::scene::Handle<engine::scene::GameObject> _unlockedGlowEffect;
    LevelRewardsProvider* _levelRewardsProvider = nullptr;
    ClaimRewardService* _claimRewardService = nullptr;
};

} // namespace game
