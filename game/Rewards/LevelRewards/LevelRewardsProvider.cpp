/*
 * Works out level reward states from two numbers in a companion record, the rewards claimed and
 * the experience points, and claims the next reward through the backend. Nothing is cached here,
 * so a state follows the record as soon as it changes. A claim names no level: the endpoint gets
 * just the companion id, and counting one more reward on success is what moves the claimable level
 * forward.
 */
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"

#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Endpoints/SetNpcLevelRewardsEndpoint.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"

#include <algorithm>
#include <string>

namespace game {

LevelRewardsProvider::LevelRewardsProvider(SetNpcLevelRewardsEndpoint& setNpcLevelRewardsEndpoint,
                                           NpcCollectionDataProvider& npcCollectionDataProvider,
                                           NpcSelectionServices& npcSelectionServices,
                                           IMixpanelImplementation& mixpanel,
                                           NpcPlayerRelationshipLevelsPointsDefinitions& levelsInfo)
    : _setNpcLevelRewardsEndpoint(setNpcLevelRewardsEndpoint),
      _npcCollectionDataProvider(npcCollectionDataProvider), _npcSelectionServices(npcSelectionServices),
      _mixpanel(mixpanel), _levelsInfo(levelsInfo) {}

RewardState LevelRewardsProvider::GetRewardState(int level, const INpcDataUnsafeReadOnly& npc) const {
    const int claimed = npc.GetRewardsClaimed();
    // Checked before the lock, so a claimed reward stays Claimed even when the points give a lower
    // level. With 2 claimed and friendship level 5, rewards 1 and 2 are Claimed, 3 is
    // UnlockedClaimable, 4 and 5 are UnlockedNotClaimable and 6 is Locked.
    if (claimed >= level) {
        return RewardState::Claimed;
    }
    if (_levelsInfo.GetLevelForPoints(npc.GetExperiencePoints()) < level) {
        return RewardState::Locked;
    }
    if (static_cast<long long>(level) == static_cast<long long>(claimed) + 1) {
        return RewardState::UnlockedClaimable;
    }
    return RewardState::UnlockedNotClaimable;
}

bool LevelRewardsProvider::IsAnyRewardClaimable(const INpcDataUnsafeReadOnly& npc) const {
    const int level = std::max(_levelsInfo.GetLevelForPoints(npc.GetExperiencePoints()), 0);
    // At most one reward can match, the one after the last claimed; with 5 claimed at level 5 the
    // loop ends without a match.
    for (int reward = 1; reward <= level; ++reward) {
        if (GetRewardState(reward, npc) == RewardState::UnlockedClaimable) {
            return true;
        }
    }
    return false;
}

engine::Task<bool> LevelRewardsProvider::UpdateLevelRewards() {
    // A copy taken before the wait, so the reward is counted for the companion the call was made
    // for, even if the selection changes meanwhile.
    const std::string npcId = _npcSelectionServices.GetSelectedNpcId();
    engine::Task<EndpointResult<bool>> call = _setNpcLevelRewardsEndpoint.SetLevelRewards(npcId);
    const EndpointResult<bool> result = co_await call;
    // The call must succeed and the backend must also answer true; otherwise nothing is tracked or
    // counted.
    const bool accepted = result.IsSuccessful && result.Result;
    if (accepted) {
        _mixpanel.TrackEvent(std::string(ToName(OrvellsAnalyticsEvent::LevelRewardClaimed)));
        _npcCollectionDataProvider.AddNpcRewardsClaimed(npcId);
    }
    co_return accepted;
}

} // namespace game
