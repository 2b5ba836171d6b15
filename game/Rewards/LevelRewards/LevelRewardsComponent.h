#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "game/Rewards/Data/IconDatabase.h"
#include "game/Rewards/Data/RewardCollection.h"
#include "game/Rewards/LevelRewards/LevelRewardSlot.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class LevelRewardsProvider;
class NpcCollectionDataProvider;
class NpcSelectionServices;

// The level page of the rewards screen: one slot per entry of its reward collection (entry i is the
// reward of level i + 1), made under its own object the first time it shows, then scrolled to the bottom.
// Each time it shows, the slots take the selected companion's states; after a claim the next level's slot
// is shown again.
class LevelRewardsComponent : public engine::scene::Component {
public:
    // Scene values. The slot template's root holds a LevelRewardSlot; slot i is named "Level" + (i + 1).
    void SetRewardCollection(std::shared_ptr<const RewardCollection> collection) {
        _rewardCollection = std::move(collection);
    }
    void SetIconDatabase(std::shared_ptr<const IconDatabase> iconDatabase) {
        _iconDatabase = std::move(iconDatabase);
    }
    void SetScrollView(engine::ui::ScrollRect* scrollView) { _scrollView = scrollView; }
    void SetLevelRewardSlotPrefab(std::string templateName) {
        _levelRewardSlotPrefab = std::move(templateName);
    }

    const std::vector<engine::scene::Handle<LevelRewardSlot>>& GetSlots() const { return _slots; }

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;

private:
    void CreateSlots();
    void OnRewardClaimed(BaseRewardSlot* sender, const engine::EmptyArgs& args);

    std::shared_ptr<const RewardCollection> _rewardCollection;
    std::shared_ptr<const IconDatabase> _iconDatabase;
    engine::scene::Handle<engine::ui::ScrollRect> _scrollView;
    std::string _levelRewardSlotPrefab;

    engine::di::Container* _container = nullptr;
    NpcCollectionDataProvider* _npcCollectionDataProvider = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    LevelRewardsProvider* _levelRewardsProvider = nullptr;

    bool _created = false;
    std::vector<engine::scene::Handle<LevelRewardSlot>> _slots;
    std::vector<BaseRewardSlot::RewardClaimedEvent::ScopedConnection> _claimed;
};

} // namespace game
