/*
 * Builds one slot per entry of the reward collection and shows the selected companion's progress
 * in them. The slots are created on the first enable; each enable then looks up the companion
 * again, so a changed selection is picked up. A claim refreshes just the slot that follows the
 * claimed levels.
 */
#include "game/Rewards/LevelRewards/LevelRewardsComponent.h"

#include "engine/di/Container.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"

#include <stdexcept>
#include <string>

namespace game {

void LevelRewardsComponent::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _npcCollectionDataProvider = injector.Resolve<NpcCollectionDataProvider>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _levelRewardsProvider = injector.Resolve<LevelRewardsProvider>();
}

void LevelRewardsComponent::OnEnable() {
    // The flag is set before the build, so the slots are built at most once, even if CreateSlots
    // throws. The collection and the template must be set before the first enable.
    if (!_created) {
        _created = true;
        CreateSlots();
    }
    if (!_rewardCollection || !_iconDatabase) {
        return;
    }
    // The same companion data serves the whole loop, so the slots agree on one progress.
    const INpcDataUnsafeReadOnly& currentNpc =
        _npcCollectionDataProvider->GetNpcDataById(_npcSelectionServices->GetSelectedNpcId());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        LevelRewardSlot* slot = _slots[i].Get();
        if (!slot) {
            continue;
        }
        const int level = static_cast<int>(i) + 1;
        // Slot i was built from entry i, so the collection must not become shorter than the slot
        // list afterwards.
        slot->Initialize(level, _rewardCollection->Collection[i], *_iconDatabase,
                         _levelRewardsProvider->GetRewardState(level, currentNpc));
    }
}

void LevelRewardsComponent::CreateSlots() {
    if (!_rewardCollection) {
        return;
    }
    for (std::size_t i = 0; i < _rewardCollection->Collection.size(); ++i) {
        engine::scene::GameObject& object =
            _container->InstantiateTemplate(_levelRewardSlotPrefab, &GetGameObject());
        auto* slot = object.GetComponent<LevelRewardSlot>();
        if (!slot) {
            // The instance is already in the scene, so it is removed before the throw leaves it
            // behind without an owner.
            GetScene().Destroy(object);
            throw std::logic_error(engine::Format(
                "The level reward slot template `{0}` has no LevelRewardSlot", _levelRewardSlotPrefab));
        }
        object.SetName("Level" + std::to_string(i + 1));
        _slots.emplace_back(slot);
        _claimed.push_back(
            slot->OnRewardClaimedEvent().Subscribe(this, &LevelRewardsComponent::OnRewardClaimed));
    }
    // The scroll position is relative to the content's size, so the new slots need their layout
    // before it is set.
    engine::ui::Canvas::ForceUpdateCanvases(GetScene());
    if (engine::ui::ScrollRect* scroll = _scrollView.Get()) {
        scroll->SetVerticalNormalizedPosition(0.0f);
    }
}

void LevelRewardsComponent::OnRewardClaimed(BaseRewardSlot* /*sender*/, const engine::EmptyArgs& /*args*/) {
    const INpcDataUnsafeReadOnly& currentNpc =
        _npcCollectionDataProvider->GetNpcDataById(_npcSelectionServices->GetSelectedNpcId());
    // The count doubles as the index of the next level's slot: with 3 levels claimed, _slots[3] is
    // level 4. Once the last level is claimed the index is past the end and there is nothing to
    // refresh.
    const int claimed = currentNpc.GetRewardsClaimed();
    if (claimed < 0 || static_cast<std::size_t>(claimed) >= _slots.size()) {
        return;
    }
    // Only the state changes here; the level number and reward lines from OnEnable stay as they
    // are.
    if (LevelRewardSlot* next = _slots[static_cast<std::size_t>(claimed)].Get()) {
        next->SetViewFromState(_levelRewardsProvider->GetRewardState(claimed + 1, currentNpc));
    }
}

} // namespace game
