/*
 * Checks how the inventory combines item templates with the counts in the player's fetched data.
 * The fixture fills the template provider and runs the launch step, then the tests feed JSON
 * through Fetch or change counts locally and read them back. Templates answer names, icons and
 * types, while counts come from the fetch and from local changes.
 */
#include "game/Inventory/InventoryProvider.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "tests/game/support/PlayerDataFetch.h"

#include <gmock/gmock.h>

#include <limits>

namespace {

std::shared_ptr<const game::ItemTemplate> Template(std::string id, game::ItemType type,
                                                   std::string name = "") {
    auto item = std::make_shared<game::ItemTemplate>();
    // Reads the id before the next line moves it away; swapped, the icon name would lose its id.
    item->ItemPreview = "Icon_" + id;
    item->ItemId = std::move(id);
    item->ItemType = type;
    item->ItemName = std::move(name);
    return item;
}

class InventoryProviderTest : public testsupport::PlayerDataFetchTest {
protected:
    // Runs the launch step for each test. Nothing else injects the inventory here, so OnInjected
    // is called by hand first. The templates contain "apple" twice on purpose, and the expected
    // error is captured inside the constructor.
    InventoryProviderTest() {
        templates.SetItemTemplates({Template("apple", game::ItemType::Food, "Apple"),
                                    Template("rose", game::ItemType::Gift),
                                    Template("apple", game::ItemType::Food, "Second apple")});
        inventory.OnInjected();
        engine::ScopedLogCapture capture;
        engine::Task<void> launch = inventory.Initialize();
        // The launch step finishes within the call, so no frame has to be stepped.
        EXPECT_TRUE(launch.IsCompletedSuccessfully());
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                      "ItemTemplatesMap already contains an item with Id `apple`"));
    }

    engine::scene::Scene scene{Loop};
    // Made in the scene above and passed to the inventory below, so these three members must keep
    // their order.
    game::ItemTemplateScriptableObjectProvider& templates =
        scene.CreateObject("Items").AddComponent<game::ItemTemplateScriptableObjectProvider>();
    game::InventoryProvider inventory{templates, Provider};
};

TEST_F(InventoryProviderTest, ARepeatedTemplateKeepsTheFirst) {
    EXPECT_EQ(inventory.GetItemTemplate("apple")->ItemName, "Apple");
    // The list by type keeps both entries of the repeated id, although the lookup by id keeps only
    // the first template.
    EXPECT_THAT(inventory.GetItemsOfItemType(game::ItemType::Food), ::testing::ElementsAre("apple", "apple"));
    EXPECT_TRUE(inventory.GetItemsOfItemType(game::ItemType::Care).empty());
}

TEST_F(InventoryProviderTest, LookupsByIdAnswerTheTemplateOrNothing) {
    EXPECT_EQ(inventory.GetItemNameById("apple"), "Apple");
    // An unknown id gives an empty name but no icon value at all, so callers have to test the two
    // differently.
    EXPECT_EQ(inventory.GetItemNameById("pear"), "");
    EXPECT_EQ(inventory.GetItemIconById("rose"), "Icon_rose");
    EXPECT_EQ(inventory.GetItemIconById("pear"), std::nullopt);
    EXPECT_EQ(inventory.GetAllItemTemplates().size(), 2u);
    EXPECT_EQ(inventory.GetAllItemTemplates().at("apple")->ItemName, "Apple");
}

TEST_F(InventoryProviderTest, CountsComeFromTheFetchForTemplatesOnly) {
    EXPECT_FALSE(inventory.TryDeductInventoryItemLocal("apple", 1)) << "no counts before the fetch";
    Fetch(R"({"InventoryData":{"ItemCounts":{"apple":2,"hat_beanie":1}}})");
    EXPECT_EQ(inventory.GetItemCountById("apple"), 2);
    // The fetch did list this id, but it has no template, so its count is not taken over.
    EXPECT_EQ(inventory.GetItemCountById("hat_beanie"), 0);

    // Deducting exactly what is there is allowed and leaves 0; the next deduction of 1 is refused.
    EXPECT_TRUE(inventory.TryDeductInventoryItemLocal("apple", 2));
    EXPECT_EQ(inventory.GetItemCountById("apple"), 0);
    EXPECT_FALSE(inventory.TryDeductInventoryItemLocal("apple", 1));
    EXPECT_FALSE(inventory.TryDeductInventoryItemLocal("", 0));

    Fetch(R"({"InventoryData":{"ItemCounts":{"rose":1}}})");
    EXPECT_EQ(inventory.GetItemCountById("apple"), 0) << "a later fetch drops counts it does not list";

    // Sets the count and does not add to it: 1 becomes 9, not 10.
    inventory.UpdateInventoryItem("rose", 9);
    EXPECT_EQ(inventory.GetItemCountById("rose"), 9);
}

TEST_F(InventoryProviderTest, AddingCountsAnyIdButTheEmptyOneAndSaturates) {
    EXPECT_FALSE(inventory.TryAddInventoryItemLocal("", 1));
    // Unlike a fetch, a local addition accepts an id without a template, and it works before any
    // fetch.
    EXPECT_TRUE(inventory.TryAddInventoryItemLocal("pear", 2));
    EXPECT_EQ(inventory.GetItemCountById("pear"), 2);

    EXPECT_TRUE(inventory.TryAddInventoryItemLocal("rose", std::numeric_limits<int>::max()));
    EXPECT_TRUE(inventory.TryAddInventoryItemLocal("rose", 5));
    EXPECT_EQ(inventory.GetItemCountById("rose"), std::numeric_limits<int>::max());
    // Deducting a negative amount raises the count. The lowest int has no positive counterpart, so
    // this checks that the result stays at the maximum and does not wrap round.
    EXPECT_TRUE(inventory.TryDeductInventoryItemLocal("rose", std::numeric_limits<int>::min()));
    EXPECT_EQ(inventory.GetItemCountById("rose"), std::numeric_limits<int>::max());

    // One above the lowest int, so adding -5 would pass the limit; the count stops at the lowest
    // int instead.
    inventory.UpdateInventoryItem("pear", std::numeric_limits<int>::min() + 1);
    EXPECT_TRUE(inventory.TryAddInventoryItemLocal("pear", -5));
    EXPECT_EQ(inventory.GetItemCountById("pear"), std::numeric_limits<int>::min());
}

} // namespace
