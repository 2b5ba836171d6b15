#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/DateTime.h"
#include "game/Rewards/BaseRewardSlot.h"
#include "game/Rewards/Data/IconDatabase.h"
#include "game/Rewards/Data/RewardCollection.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class DailyRewardsProvider;

// The daily page of the rewards screen: the seven days of the current week (1-7, 8-14, ...), each week
// with the rewards of the next collection, the collections repeating in order. It reads the progress each
// time it shows; after a claim it shows the week of the new count, with the start date read when it showed.
class DailyRewardsComponent : public engine::scene::Component {
public:
    static constexpr int DaysInWeek = 7;

    // Scene values: the seven slots in day order, and one collection of at least seven entries per week.
    void SetRewardSlots(const std::vector<BaseRewardSlot*>& slots);
    void SetRewardCollections(std::vector<std::shared_ptr<const RewardCollection>> collections) {
        _rewardCollections = std::move(collections);
    }
    void SetIconDatabase(std::shared_ptr<const IconDatabase> iconDatabase) {
        _iconDatabase = std::move(iconDatabase);
    }

    // The collection of the week that `days` claimed days fall in: days / 7, wrapped around the
    // collections.
    std::size_t DaysToWeek(int days) const;

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;

private:
    void InitializeWeek();
    void OnRewardClaimed(BaseRewardSlot* sender, const engine::EmptyArgs& args);

    std::vector<engine::scene::Handle<BaseRewardSlot>> _rewardSlots;
    std::vector<std::shared_ptr<const RewardCollection>> _rewardCollections;
    std::shared_ptr<const IconDatabase> _iconDatabase;
    DailyRewardsProvider* _dailyRewardsProvider = nullptr;

    int _currentDaysClaimed = 0;
    engine::DateTime _startDateUtc;
    bool _subscribed = false;
    std::vector<BaseRewardSlot::RewardClaimedEvent::ScopedConnection> _claimed;
};

} // namespace game
