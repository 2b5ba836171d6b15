/*
 * Checks how ownership is worked out from three sources: the defaults given by the catalogue, the
 * item counts in fetched player data, and local grants. Each test starts from the same finished
 * catalogue, feeds counts through a fetch and then asks for single ids or owned lists.
 */
#include "game/UnlockableSystem/UnlockedIdsProvider.h"
#include "tests/game/support/FakeUnlockableLoader.h"
#include "tests/game/support/PlayerDataFetch.h"

#include <gmock/gmock.h>

using game::UnlockableCategory;
using game::UnlockableId;
using ::testing::ElementsAre;

namespace {

class UnlockedIdsProviderTest : public testsupport::PlayerDataFetchTest {
protected:
    UnlockedIdsProviderTest() {
        // The provider is hooked up before the catalogue has entries, so it must pick up the
        // defaults as they are registered or when loading finishes.
        unlocked.OnInjected();
        // The last argument marks an item as owned by default; without it the item starts locked.
        catalogue.Register("hat_sunhat", UnlockableCategory::Hat, true);
        catalogue.Register("hat_beanie", UnlockableCategory::Hat);
        catalogue.Register("top_tanktop", UnlockableCategory::Top, true);
        catalogue.Register("fullbody_overalls", UnlockableCategory::FullBody);
        catalogue.Register("chair_wooden", UnlockableCategory::Decoration, true);
        catalogue.Register("color_oak", UnlockableCategory::DecorationColor);
        catalogue.FinishLoading();
    }

    // Takes the counts as a raw JSON object and wraps it in the inventory section.
    void FetchCounts(const std::string& counts) {
        Fetch(R"({"InventoryData":{"ItemCounts":)" + counts + "}}");
    }

    testsupport::FakeUnlockableLoader catalogue;
    // Declared after the catalogue because it is constructed from it.
    game::UnlockedIdsProvider unlocked{catalogue, Provider};
};

TEST_F(UnlockedIdsProviderTest, ThePlayersCountsOverrideTheDefaults) {
    EXPECT_TRUE(unlocked.IsUnlocked(UnlockableId("hat_sunhat")));
    EXPECT_FALSE(unlocked.IsUnlocked(UnlockableId("hat_beanie")));

    // A count of 0 takes a default item away, and a positive count unlocks a locked one.
    FetchCounts(R"({"hat_sunhat":0,"hat_beanie":3,"apple":5})");
    EXPECT_FALSE(unlocked.IsUnlocked(UnlockableId("hat_sunhat")));
    EXPECT_TRUE(unlocked.IsUnlocked(UnlockableId("hat_beanie")));
    EXPECT_TRUE(unlocked.IsUnlocked(UnlockableId("top_tanktop"))) << "not listed: keeps its default";
    EXPECT_FALSE(unlocked.IsUnlocked(UnlockableId("apple"))) << "not a catalogue id";

    FetchCounts(R"({"top_tanktop":1})");
    EXPECT_TRUE(unlocked.IsUnlocked(UnlockableId("hat_beanie"))) << "a later fetch that omits it keeps it";
}

// The count of 0 arrives first, so the grant has to override an explicit denial and not just a
// missing entry.
TEST_F(UnlockedIdsProviderTest, ALocalGrantOwnsTheItemWhateverTheDataSaid) {
    FetchCounts(R"({"fullbody_overalls":0})");
    unlocked.TryUnlockLocal(UnlockableId("fullbody_overalls"));
    EXPECT_TRUE(unlocked.IsUnlocked(UnlockableId("fullbody_overalls")));
}

// The fetch names the full-body item first, but the result runs hats, tops, full body, with
// registration order inside a category.
TEST_F(UnlockedIdsProviderTest, OwnedListsFollowTheCategoriesInOrder) {
    FetchCounts(R"({"fullbody_overalls":1,"hat_beanie":1,"color_oak":2})");
    EXPECT_THAT(unlocked.GetAllOwnedCosmetics(),
                ElementsAre("hat_sunhat", "hat_beanie", "top_tanktop", "fullbody_overalls"));
    EXPECT_THAT(unlocked.GetAllOwnedDecorations(), ElementsAre("chair_wooden", "color_oak"));
    EXPECT_THAT(unlocked.GetAllOwnedInCategory(UnlockableCategory::Npc), ::testing::IsEmpty());
}

} // namespace
