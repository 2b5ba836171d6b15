/*
 * Drives a relationship progress bar and a reward badge from the player's relationship data.
 * Injection resolves the services, and OnInjected then subscribes to two events: relationship
 * updates redraw the bar, claimed rewards redraw the badge. A level change found while redrawing
 * the bar also redraws the badge. The _initialized flag decides whether the bar jumps to its value
 * or moves smoothly, and it is cleared on each enable.
 */
#include "game/UI/AiNpcChat/AiNpcChatRelationshipLevelProgressView.h"

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/RewardsGameScreen.h"
#include "game/UIControl/UiObjectViewArgs.h"

#include <memory>

namespace game {

// Not clamped: with 100 points needed for the level and a term of 50, a total of 125 gives 0.5,
// while a total under 100 gives a negative fill. The subtraction is done in 64 bits so that it
// can't overflow an int.
float AiNpcChatRelationshipLevelProgressView::Fill(
    const NpcPlayerRelationshipLevelsPointsDefinitions& levelsInfo, int experiencePoints, int level) {
    // The span of level L is term(L + 1): at level 100, term(101) stands in for Needed(101), which is
    // beyond the 32-bit range.
    const long long gained =
        static_cast<long long>(experiencePoints) - levelsInfo.GetNeededRelationshipPointsForLevel(level);
    const int span = NpcPlayerRelationshipLevelsPointsDefinitions::GetLevelTerm(level + 1);
    return static_cast<float>(gained) / static_cast<float>(span);
}

void AiNpcChatRelationshipLevelProgressView::Inject(engine::di::Injector& injector) {
    _levelsInfo = injector.Resolve<NpcPlayerRelationshipLevelsPointsDefinitions>();
    _gameScreenController = injector.Resolve<GameScreenController>();
    _levelRewardsProvider = injector.Resolve<LevelRewardsProvider>();
    _npcCollectionDataProvider = injector.Resolve<NpcCollectionDataProvider>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _claimRewardService = injector.Resolve<ClaimRewardService>();
    // Resolved last, so a non-null _relationship tells OnEnable that the other services are set as
    // well.
    _relationship = injector.Resolve<NpcPlayerRelationship>();
}

void AiNpcChatRelationshipLevelProgressView::OnInjected() {
    if (NpcChatComponent* source = _source.Get()) {
        _relationshipUpdated = source->RelationshipUpdatedEvent().Subscribe(
            this, [this](const void*, const engine::EmptyArgs&) { RefreshBar(); });
    }
    if (engine::animation::Animator* animator = _animator.Get()) {
        animator->SetKeepStateOnDisable(true);
    }
    _levelRewardClaimed = _claimRewardService->LevelRewardClaimedEvent().Subscribe(
        this, [this](ClaimRewardService*, const engine::EmptyArgs&) { RefreshBadge(); });
}

void AiNpcChatRelationshipLevelProgressView::OnEnable() {
    if (!_relationship) {
        return; // not injected yet
    }
    // Makes the next RefreshBar set the bar at once and take the current level as its baseline, so
    // a level gained while the view was disabled is not animated on return.
    _initialized = false;
    RefreshBar();
    RefreshBadge();
}

void AiNpcChatRelationshipLevelProgressView::OnDisable() {
    if (engine::animation::Animator* animator = _animator.Get()) {
        animator->Rebind();
    }
}

void AiNpcChatRelationshipLevelProgressView::OnDestroy() {
    _relationshipUpdated = {};
    _levelRewardClaimed = {};
}

// Handles two cases: the first refresh after an enable records the level and sets the fill
// directly, and later ones move the bar smoothly, with wrap set if the level differs from the
// recorded one.
void AiNpcChatRelationshipLevelProgressView::RefreshBar() {
    const int level = _relationship->RelationshipLevel();
    bool wrap = false;
    // A recorded level of -1 counts as no level, so a change from it plays no level-up.
    if (level != _previousLevel && _previousLevel != -1 && _initialized) {
        _previousLevel = level;
        // The new level is recorded even when the trigger is skipped because the view is inactive,
        // so the same change is not announced later.
        if (engine::animation::Animator* animator = _animator.Get();
            animator && IsEnabled() && GetGameObject().IsActiveInHierarchy()) {
            animator->SetTrigger(LevelUpTrigger);
        }
        RefreshBadge();
        wrap = true;
    }
    const float fill = Fill(*_levelsInfo, _relationship->ExperiencePoints(), level);
    PercentageViewSmoothEffect* output = _output.Get();
    if (_initialized) {
        if (output) {
            output->SetPercentage(fill, wrap);
        }
        return;
    }
    _initialized = true;
    _previousLevel = level;
    if (output) {
        output->SetPercentageNonSmooth(fill);
    }
}

// An empty selection short-circuits to not claimable, so no NPC data is looked up for an empty id.
void AiNpcChatRelationshipLevelProgressView::RefreshBadge() {
    _currentNpc = _npcSelectionServices->GetSelectedNpcId();
    const bool claimable =
        !_currentNpc.empty() &&
        _levelRewardsProvider->IsAnyRewardClaimable(_npcCollectionDataProvider->GetNpcDataById(_currentNpc));
    if (MainMenuRewardsIndicator* indicator = _rewardsIndicator.Get()) {
        indicator->Setup(claimable);
    }
}

void AiNpcChatRelationshipLevelProgressView::GoToRewardsScreen() {
    _gameScreenController->ShowGameScreen(std::make_shared<RewardsGameScreen>(
        UiObjectViewArgs(UiElementType::Rewards, std::string(LevelRewardsScreenString))));
}

} // namespace game
