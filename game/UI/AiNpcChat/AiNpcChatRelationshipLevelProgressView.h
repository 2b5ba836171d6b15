#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/AiNpcChat/NpcChatComponent.h"
#include "game/Rewards/ClaimRewardService.h"
#include "game/Rewards/MainMenuRewardsIndicator.h"
#include "game/UI/Helpers/PercentageViewSmoothEffect.h"

#include <string>

namespace game {

class GameScreenController;
class LevelRewardsProvider;
class NpcCollectionDataProvider;
class NpcPlayerRelationship;
class NpcPlayerRelationshipLevelsPointsDefinitions;
class NpcSelectionServices;

// The friendship level's progress: a fill bar that wraps with a level-up animation when the level rises
// while it shows, and a badge while a level reward of the selected companion can be claimed. A tap opens
// the rewards screen's level page.
class AiNpcChatRelationshipLevelProgressView : public engine::scene::Component {
public:
    static constexpr const char* LevelRewardsScreenString = "Levels";
    static constexpr const char* LevelUpTrigger = "shouldPlayLevelUp";

    // Editor values.
    void SetSource(NpcChatComponent* source) { _source = source; }
    void SetOutput(PercentageViewSmoothEffect* output) { _output = output; }
    void SetAnimator(engine::animation::Animator* animator) { _animator = animator; }
    void SetRewardsIndicator(MainMenuRewardsIndicator* indicator) { _rewardsIndicator = indicator; }

    // The fill of the level's span that an XP total at level `level` has reached: (XP - Needed(L)) over
    // the level's term, in single precision.
    static float Fill(const NpcPlayerRelationshipLevelsPointsDefinitions& levelsInfo, int experiencePoints,
                      int level);

    // The bar's tap.
    void GoToRewardsScreen();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshBar();
    void RefreshBadge();

    engine::scene::Handle<NpcChatComponent> _source;
    engine::scene::Handle<PercentageViewSmoothEffect> _output;
    engine::scene::Handle<engine::animation::Animator> _animator;
    engine::scene::Handle<MainMenuRewardsIndicator> _rewardsIndicator;

    NpcPlayerRelationshipLevelsPointsDefinitions* _levelsInfo = nullptr;
    GameScreenController* _gameScreenController = nullptr;
    LevelRewardsProvider* _levelRewardsProvider = nullptr;
    NpcCollectionDataProvider* _npcCollectionDataProvider = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    ClaimRewardService* _claimRewardService = nullptr;
    NpcPlayerRelationship* _relationship = nullptr;

    int _previousLevel = 0;
    bool _initialized = false;
    std::string _currentNpc;
    NpcPlayerRelationship::UpdatedEvent::ScopedConnection _relationshipUpdated;
    ClaimRewardService::ClaimedEvent::ScopedConnection _levelRewardClaimed;
};

} // namespace game
