/*
 * Checks the content shipped in the source tree rather than the loader: the first test wants
 * complete item records with ids of their own, the second joins them by id to the products of the
 * loopback shop.
 */
#include "scene/Inventory/ItemTemplateContent.h"
#include "tests/fixtures/backend/FakeBackendOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";

TEST(SampleItemTemplatesTest, EveryListedTemplateIsCompleteWithAnIdOfItsOwn) {
    const game::ItemTemplateList templates = scene::LoadItemTemplates(ContentRoot);
    std::set<game::ItemType> types;
    std::set<std::string> ids;
    for (const auto& item : templates) {
        SCOPED_TRACE(item->ItemId);
        EXPECT_TRUE(ids.insert(item->ItemId).second) << "repeated";
        // After n different ids the set holds n, so the first item is compared with address 0 and
        // the second with address 1. The templates must come in address order, and a repeated id,
        // which leaves the size unchanged, shifts the index for the items after it.
        EXPECT_EQ(scene::ItemTemplateAddresses()[ids.size() - 1], "items/" + item->ItemId + ".json");
        EXPECT_FALSE(item->GetItemName().empty());
        EXPECT_FALSE(item->GetItemDescription().empty());
        EXPECT_FALSE(item->GetItemPreview().empty());
        EXPECT_FALSE(item->ItemPrefab.empty());
        types.insert(item->ItemType);
    }
    EXPECT_EQ(types, (std::set{game::ItemType::Gift, game::ItemType::Food, game::ItemType::Care}));
}

TEST(SampleItemTemplatesTest, EveryItemTheLoopbackShopSellsHasATemplate) {
    std::set<std::string> ids;
    for (const auto& item : scene::LoadItemTemplates(ContentRoot)) {
        ids.insert(item->ItemId);
    }
    const auto shop = fixtures::FakeBackendOptions::DefaultShopCatalogue();
    for (const auto& product : shop.at("Items")) {
        // Products of another type are not looked up, and their ItemId is not read.
        if (product.at("ShopProductType") == 1) {
            EXPECT_TRUE(ids.contains(product.at("ItemId").get<std::string>())) << product.dump();
        }
    }
}

} // namespace
