/*
 * Holds the shipped content to its own rules, using the real loader. The base fixture has already
 * run the launch and filled `records` with what was registered, so the tests compare those baked
 * records with the authored items loaded from their addresses, with each other, and with the
 * loopback shop's product list. A failure here usually points at content that has drifted apart,
 * for instance an item edited without its baked record.
 */
#include "tests/game/UnlockableSystem/CatalogueFixture.h"

#include "engine/text/Guid.h"
#include "game/UnlockableSystem/BasicData/UnlockableBasicDataKinds.h"
#include "game/UnlockableSystem/Unlockables/ExclusiveUnlockableBase.h"
#include "game/UnlockableSystem/Unlockables/UnlockableKinds.h"
#include "tests/fixtures/backend/FakeBackendOptions.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>

using namespace cataloguetest;
using game::UnlockableCategory;
using game::UnlockableId;

namespace {

// Shared by both sides of the record comparison, so a difference in the text comes from the
// records and not from how they were written.
const engine::json::JsonSettings Tagged{engine::json::EnumFormat::Number, true};

class SampleCatalogueTest : public ShippedCatalogueFixture {
protected:
    // Keeps the order in which the loader lists the ids; the companion check below relies on that
    // order.
    std::vector<std::string> Ids(UnlockableCategory category) const {
        std::vector<std::string> ids;
        for (const auto& id : loader->GetAllUnlockablesInCategory(category)) {
            ids.push_back(id.ToString());
        }
        return ids;
    }
};

TEST_F(SampleCatalogueTest, EveryBakedRecordIsTheRecordOfTheAuthoredItemAtItsAddress) {
    const auto ids = loader->GetAllUnlockables();
    // `records` is a map and keeps one entry per id, so an id listed twice by the loader would
    // make `ids` the longer of the two.
    ASSERT_EQ(ids.size(), records.size()) << "no repeated ids";
    for (const auto& id : ids) {
        SCOPED_TRACE(id.ToString());
        auto item = Await(loader->LoadUnlockable(id));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->UnlockableId(), id);
        EXPECT_EQ(item->UnlockableCategory(), loader->GetUnlockableCategory(id));
        EXPECT_FALSE(item->UnlockableName.empty());
        EXPECT_FALSE(item->PreviewSprite.empty());
        // `records` points to const data. The cast only changes the pointer type for the writer,
        // and the record is not modified through it.
        const std::shared_ptr<game::UnlockableBasicData> baked =
            std::const_pointer_cast<game::UnlockableBasicData>(records.at(id.ToString()));
        // Comparing the written JSON covers the members without a separate comparison for each
        // kind, and a mismatch prints both texts.
        EXPECT_EQ(engine::json::Write(baked, Tagged), engine::json::Write(item->GetBasicData(), Tagged));
        // Pairs with the load above, so items do not pile up while the loop walks the catalogue.
        loader->UnloadUnlockable(id);
    }
}

TEST_F(SampleCatalogueTest, HoldsOutfitsDecorationsWithColoursAndThreeCompanions) {
    // Lower bounds let the outfits grow without touching this test. The companions are matched
    // exactly, order included, so adding or reordering one means changing the list here.
    EXPECT_THAT(Ids(UnlockableCategory::Hat), ::testing::SizeIs(::testing::Ge(3)));
    EXPECT_THAT(Ids(UnlockableCategory::Top), ::testing::SizeIs(::testing::Ge(2)));
    EXPECT_THAT(Ids(UnlockableCategory::Bottom), ::testing::SizeIs(::testing::Ge(2)));
    EXPECT_THAT(Ids(UnlockableCategory::FullBody), ::testing::SizeIs(::testing::Ge(2)));
    EXPECT_THAT(Ids(UnlockableCategory::Npc),
                ::testing::ElementsAre("npc_pebble", "npc_bramble", "npc_wisp"));

    std::set<std::string> companions;
    for (const auto& id : Ids(UnlockableCategory::Npc)) {
        // A cast to a reference throws `std::bad_cast` for a record of the wrong kind, and `at`
        // throws for an id that was never registered, so either one fails the test.
        const auto& npc = dynamic_cast<const game::NpcBasicData&>(*records.at(id));
        EXPECT_TRUE(engine::IsValidGuid(npc.NpcId)) << npc.NpcId;
        companions.insert(npc.NpcId);
    }
    // With three companions listed, three distinct values mean that no two of them share an
    // `NpcId`.
    EXPECT_EQ(companions.size(), 3u);
    EXPECT_TRUE(companions.contains("56964bd8-f39c-4296-8451-ce54304dee3c")) << "the default companion";

    const auto colours = Ids(UnlockableCategory::DecorationColor);
    std::set<game::DecorationCategory> slots;
    for (const auto& id : Ids(UnlockableCategory::Decoration)) {
        SCOPED_TRACE(id);
        const auto& decoration = dynamic_cast<const game::DecorationBasicData&>(*records.at(id));
        slots.insert(decoration.DecorationCategory);
        for (const auto& colour : decoration.ColorSelectionIds) {
            // A colour choice must itself be an unlockable of the `DecorationColor` category; an
            // id that merely looks right is not enough.
            EXPECT_THAT(colours, ::testing::Contains(colour));
        }
        // A decoration with colours must start on one of them, and one without colours must leave
        // the default empty.
        if (!decoration.ColorSelectionIds.empty()) {
            EXPECT_THAT(decoration.ColorSelectionIds, ::testing::Contains(decoration.DefaultColorId));
        } else {
            EXPECT_EQ(decoration.DefaultColorId, "");
        }
    }
    EXPECT_GE(slots.size(), 3u);

    for (auto category : {UnlockableCategory::Hat, UnlockableCategory::Top, UnlockableCategory::Bottom,
                          UnlockableCategory::FullBody}) {
        for (const auto& id : Ids(category)) {
            // `NpcIdAvailableList` is read from the loaded item, hence the load. It holds `NpcId`
            // values, not unlockable ids such as "npc_wisp", so it is checked against
            // `companions`. An empty list passes.
            auto outfit = Await(loader->LoadUnlockable<game::ExclusiveUnlockableBase>(UnlockableId(id)));
            for (const auto& npcId : outfit->NpcIdAvailableList) {
                EXPECT_TRUE(companions.contains(npcId)) << id << " names " << npcId;
            }
            loader->UnloadUnlockable(UnlockableId(id));
        }
    }
}

TEST_F(SampleCatalogueTest, EveryItemTheLoopbackShopSellsIsInTheCatalogueAtItsPrice) {
    const auto shop = fixtures::FakeBackendOptions::DefaultShopCatalogue();
    for (const auto& product : shop.at("Items")) {
        const int type = product.at("ShopProductType");
        const std::string itemId = product.at("ItemId");
        if ((type != 0 && type != 2 && type != 4) || itemId == "shoes_sneakers") {
            continue; // consumables, ads, and shoes, which no item kind carries
        }
        SCOPED_TRACE(itemId);
        // Fatal, since `records.at` below would throw for an unknown id.
        ASSERT_TRUE(loader->IsValidUnlockableId(UnlockableId(itemId)));
        // Products of type 2 are companions, whose baked record carries its own price.
        if (type == 2) {
            const auto& npc = dynamic_cast<const game::NpcBasicData&>(*records.at(itemId));
            ASSERT_EQ(npc.NpcUnlockableCriteria.size(), 1u);
            // Shop and record must number currencies alike: a companion priced in diamonds has
            // `Criteria` 1, so its product needs `CurrencyType` 1.
            EXPECT_EQ(static_cast<int>(npc.NpcUnlockableCriteria[0].Criteria),
                      product.at("CurrencyType").get<int>());
            EXPECT_EQ(npc.NpcUnlockableCriteria[0].Amount, product.at("Price").get<int>());
        }
    }
}

} // namespace
