#pragma once

#include "engine/async/Task.h"
#include "game/Rewards/Data/RewardState.h"

namespace game {

class IMixpanelImplementation;
class INpcDataUnsafeReadOnly;
class NpcCollectionDataProvider;
class NpcPlayerRelationshipLevelsPointsDefinitions;
class NpcSelectionServices;
class SetNpcLevelRewardsEndpoint;

// The friendship-level rewards: which level rewards of a companion are open, and the claim of the next one.
class LevelRewardsProvider {
public:
    LevelRewardsProvider(SetNpcLevelRewardsEndpoint& setNpcLevelRewardsEndpoint,
                         NpcCollectionDataProvider& npcCollectionDataProvider,
                         NpcSelectionServices& npcSelectionServices, IMixpanelImplementation& mixpanel,
                         NpcPlayerRelationshipLevelsPointsDefinitions& levelsInfo);

    // The state of the reward of `level` for a companion record: Claimed up to its RewardsClaimed; Locked
    // above the friendship level of its experience points; UnlockedClaimable for the level after the last
    // claimed one; otherwise UnlockedNotClaimable.
    RewardState GetRewardState(int level, const INpcDataUnsafeReadOnly& npc) const;
    // Whether any reward from level 1 up to the record's friendship level (a negative one counting as 0) is
    // UnlockedClaimable.
    bool IsAnyRewardClaimable(const INpcDataUnsafeReadOnly& npc) const;

    // Asks the backend for the selected companion's next level reward. When it accepts: tracks
    // LevelRewardClaimed and counts one more reward claimed for that companion (saving the records).
    // Answers the backend's boolean; a failed call raises.
    engine::Task<bool> UpdateLevelRewards();

private:
    SetNpcLevelRewardsEndpoint& _setNpcLevelRewardsEndpoint;
    NpcCollectionDataProvider& _npcCollectionDataProvider;
    NpcSelectionServices& _npcSelectionServices;
    IMixpanelImplementation& _mixpanel;
    NpcPlayerRelationshipLevelsPointsDefinitions& _levelsInfo;
};

} // namespace game
