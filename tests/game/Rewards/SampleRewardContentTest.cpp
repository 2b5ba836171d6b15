/*
 * Checks the reward content loaded from the source tree against the grants the fake backend gives
 * by default. Both sides are flattened into the same nested list of currency and amount pairs, so
 * one equality covers slot count, slot order, line order, currency and amount. The daily weeks are
 * first joined into one run of days, because the backend's list is not split by week. Icon lookups
 * are then tried for known values and for a value that has no icon.
 */
#include "scene/Rewards/RewardsTemplates.h"
#include "tests/fixtures/backend/FakeBackendOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";

// (currency type, amount) of every line, slot by slot.
using Grants = std::vector<std::vector<std::pair<int, int>>>;

// The slot is added before its lines are read, so a slot without rewards stays in the result as an
// empty list and later slots keep their positions. The enum is cast to int to match the type the
// backend's grants use.
Grants GrantsOf(const game::RewardCollection& collection) {
    Grants grants;
    for (const game::RewardModels& models : collection.Collection) {
        auto& slot = grants.emplace_back();
        for (const game::RewardModel& model : models.Rewards) {
            slot.emplace_back(static_cast<int>(model.RewardType), model.Amount);
        }
    }
    return grants;
}

Grants GrantsOf(const std::vector<std::vector<fixtures::FakeRewardGrant>>& fake) {
    Grants grants;
    for (const auto& slot : fake) {
        auto& lines = grants.emplace_back();
        for (const auto& grant : slot) {
            lines.emplace_back(grant.Type, grant.Amount);
        }
    }
    return grants;
}

// The loopback backend grants what the sample content shows, so local balances and the backend's agree.
TEST(SampleRewardContentTest, TwoFullWeeksAndTheLevelsMatchTheLoopbackBackendsGrants) {
    const scene::RewardContent content = scene::LoadRewardContent(ContentRoot);
    ASSERT_EQ(content.DailyRewardCollections.size(), 2u);
    Grants days;
    for (const auto& week : content.DailyRewardCollections) {
        // A fatal check, because the joined list hides week boundaries: weeks of 6 and 8 days
        // would also give 14 slots. With 7 each, index 7 is the first day of the second week.
        ASSERT_EQ(week->Collection.size(), 7u);
        for (const auto& day : GrantsOf(*week)) {
            days.push_back(day);
        }
    }
    // Equality alone would accept an empty slot or a zero amount present on both sides, so these
    // are ruled out first.
    for (const auto& slot : days) {
        ASSERT_FALSE(slot.empty());
        for (const auto& [type, amount] : slot) {
            EXPECT_GT(amount, 0);
        }
    }
    EXPECT_EQ(days, GrantsOf(fixtures::FakeBackendOptions::DefaultDailyRewards()));
    ASSERT_NE(content.LevelRewardCollection, nullptr);
    EXPECT_GE(content.LevelRewardCollection->Collection.size(), 5u);
    EXPECT_EQ(GrantsOf(*content.LevelRewardCollection),
              GrantsOf(fixtures::FakeBackendOptions::DefaultLevelRewards()));

    engine::ui::SpriteHandle coin;
    engine::ui::SpriteHandle diamond;
    ASSERT_TRUE(content.IconDatabase->TryGetRewardsIcon(game::RewardType::Coins, coin));
    ASSERT_TRUE(content.IconDatabase->TryGetCriteriaIcon(game::CriteriaType::Diamonds, diamond));
    EXPECT_EQ(coin->Name, "icon_coin");
    EXPECT_EQ(diamond->Name, "icon_diamond");
    // The handle still holds the coin icon from the earlier lookup, so the null check below proves
    // that a failed lookup clears its output rather than leaving the old value.
    EXPECT_FALSE(content.IconDatabase->TryGetRewardsIcon(static_cast<game::RewardType>(7), coin));
    EXPECT_EQ(coin, nullptr);
}

} // namespace
