/*
 * Checks the outfit rules at two levels. The first two tests work on NpcCustomizationData alone:
 * one change at a time against a slot map, then the clean-up of a saved outfit as it is loaded.
 * The rest drive the fixture's NpcCustomizationServices: Fetch supplies the player data, a read or
 * a change goes through Outfits, the loop is stepped, and PostedOutfits shows what was saved.
 * AnswerSaves comes before the calls that are expected to save. What an outfit holds depends on
 * whether player data has arrived, whether it has a record for that companion, and which user is
 * signed in.
 */
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "tests/game/NpcVisual/OutfitCatalogue.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace testsupport;
using game::CustomizationType;
using game::NpcCustomizationData;
using game::NpcCustomizationOptions;
using game::UnlockableId;

namespace {

using Slots = std::map<CustomizationType, UnlockableId>;

// Fills the map directly, so no equip rule runs and a row may start from any combination of slots.
NpcCustomizationData Outfit(Slots slots) {
    NpcCustomizationData data;
    data.EquippedUnlockables = std::move(slots);
    return data;
}

// One call of SetCustomization with Slot and Id. Before and After are compared as whole maps, so a
// slot that holds None differs from a slot that is absent.
struct EquipRow {
    const char* Name;
    Slots Before;
    CustomizationType Slot;
    const char* Id;
    Slots After;
};

TEST(NpcCustomizationDataTest, TheEquipRules) {
    const UnlockableId none = UnlockableId::None;
    // Taking an item off leaves its key with None. A full-body piece sets top and bottom to None
    // and is then kept while only one of them is filled; once both are, its key is erased. So
    // full_a with top_a over it survives, and adding bottom_a leaves just top_a and bottom_a.
    const std::vector<EquipRow> rows{
        {"a hat on an empty outfit",
         {},
         CustomizationType::Hat,
         "hat_a",
         {{CustomizationType::Hat, "hat_a"}}},
        {"the worn hat comes off",
         {{CustomizationType::Hat, "hat_a"}},
         CustomizationType::Hat,
         "hat_a",
         {{CustomizationType::Hat, none}}},
        {"and goes back on",
         {{CustomizationType::Hat, none}},
         CustomizationType::Hat,
         "hat_a",
         {{CustomizationType::Hat, "hat_a"}}},
        {"another hat replaces it",
         {{CustomizationType::Hat, "hat_a"}},
         CustomizationType::Hat,
         "hat_b",
         {{CustomizationType::Hat, "hat_b"}}},
        {"a full-body piece clears top and bottom",
         {{CustomizationType::Top, "top_a"}, {CustomizationType::Bottom, "bottom_a"}},
         CustomizationType::FullBody,
         "full_a",
         {{CustomizationType::Top, none},
          {CustomizationType::Bottom, none},
          {CustomizationType::FullBody, "full_a"}}},
        {"a top over it keeps the piece",
         {{CustomizationType::Top, none},
          {CustomizationType::Bottom, none},
          {CustomizationType::FullBody, "full_a"}},
         CustomizationType::Top,
         "top_a",
         {{CustomizationType::Top, "top_a"},
          {CustomizationType::Bottom, none},
          {CustomizationType::FullBody, "full_a"}}},
        {"a bottom then removes it",
         {{CustomizationType::Top, "top_a"},
          {CustomizationType::Bottom, none},
          {CustomizationType::FullBody, "full_a"}},
         CustomizationType::Bottom,
         "bottom_a",
         {{CustomizationType::Top, "top_a"}, {CustomizationType::Bottom, "bottom_a"}}},
        {"shoes take their own slot",
         {{CustomizationType::Top, "top_a"}},
         CustomizationType::Shoes,
         "shoes_a",
         {{CustomizationType::Top, "top_a"}, {CustomizationType::Shoes, "shoes_a"}}},
    };
    for (const EquipRow& row : rows) {
        // Names the row in a failure message, since the rows share one assertion.
        SCOPED_TRACE(row.Name);
        NpcCustomizationData outfit = Outfit(row.Before);
        outfit.SetCustomization(row.Slot, UnlockableId(row.Id));
        EXPECT_EQ(outfit.EquippedUnlockables, row.After);
    }
}

// The loading constructor turns an empty string into None but keeps the key, and resolves an
// outfit that fills all three body slots in favour of the separate top and bottom.
TEST(NpcCustomizationDataTest, ASavedOutfitWithTopBottomAndFullBodyLosesTheFullBodyAndKeepsEmptySlots) {
    const NpcCustomizationData loaded(NpcCustomizationOptions{{CustomizationType::Hat, ""},
                                                              {CustomizationType::Top, "top_a"},
                                                              {CustomizationType::Bottom, "bottom_a"},
                                                              {CustomizationType::FullBody, "full_a"}});
    EXPECT_EQ(loaded.EquippedUnlockables, (Slots{{CustomizationType::Hat, UnlockableId::None},
                                                 {CustomizationType::Top, "top_a"},
                                                 {CustomizationType::Bottom, "bottom_a"}}));
    // Having no saved options at all is valid and gives no slots, not slots holding None.
    EXPECT_TRUE(NpcCustomizationData(std::nullopt).EquippedUnlockables.empty());
}

// Player data that is present but has no record for any companion, which is the case where
// defaults may be saved.
const std::string PlayerWithoutOutfits = R"({"NpcData":{"Collection":{},"SelectedNpcId":"npc-a"}})";

TEST_F(OutfitServicesTest, ACompanionNeverDressedWearsItsDefaultsSavedOnceAtContinue) {
    Fetch(PlayerWithoutOutfits);
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcA).EquippedUnlockables,
              (Slots{{CustomizationType::Hat, "hat_a"},
                     {CustomizationType::Top, "top_a"},
                     {CustomizationType::Bottom, "bottom_a"}}));
    // These defaults hold both a full-body piece and a top. The result is the one the equip table
    // gives for a full-body piece followed by a top: Bottom stays as None and both other items
    // remain.
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcB).EquippedUnlockables,
              (Slots{{CustomizationType::Top, "top_a"},
                     {CustomizationType::Bottom, UnlockableId::None},
                     {CustomizationType::FullBody, "full_a"}}))
        << "the defaults follow the equip rules";
    // Gives a save that was wrongly queued by the reads time to be posted before the check for
    // none.
    Loop.StepFrames(2);
    EXPECT_TRUE(PostedOutfits(NpcA).empty()) << "reading saves nothing";

    AnswerSaves(1);
    // The second call must find the defaults already handled, although no frame has passed since
    // the first. The list expected below has exactly one entry.
    Outfits.SaveDefaultCustomizationsIfNoDataExistsForNpc(NpcA);
    Outfits.SaveDefaultCustomizationsIfNoDataExistsForNpc(NpcA);
    Loop.StepFrames(3);
    EXPECT_EQ(PostedOutfits(NpcA),
              (std::vector<NpcCustomizationOptions>{{{CustomizationType::Hat, "hat_a"},
                                                     {CustomizationType::Top, "top_a"},
                                                     {CustomizationType::Bottom, "bottom_a"}}}));

    // The first change saves the defaults with it; Continue then has nothing left to save.
    AnswerSaves(1);
    // This read matters: it makes the default outfit in memory, and the hat is then added to it. A
    // change to a companion whose outfit was never read starts from an empty one, as the next test
    // shows.
    Outfits.GetNpcCustomizationData(NpcB);
    Outfits.SetCustomization(NpcB, "hat_b");
    Outfits.SaveDefaultCustomizationsIfNoDataExistsForNpc(NpcB);
    Loop.StepFrames(3);
    // Two posts come from the change, with the new hat in the later one, and the Continue call
    // must not add a third. A None slot is posted as an empty string.
    EXPECT_EQ(PostedOutfits(NpcB).size(), 2u);
    EXPECT_EQ(PostedOutfits(NpcB).back(), (NpcCustomizationOptions{{CustomizationType::Hat, "hat_b"},
                                                                   {CustomizationType::Top, "top_a"},
                                                                   {CustomizationType::Bottom, ""},
                                                                   {CustomizationType::FullBody, "full_a"}}));
}

TEST_F(OutfitServicesTest, AChangeEquipsSavesAndRaisesTheEventWithTheServicesOwnOutfit) {
    Fetch(
        R"({"NpcData":{"Collection":{"npc-a":{"CustomizationOptions":{"Hat":"hat_a"}}},"SelectedNpcId":"npc-a"}})");
    std::vector<std::string> events;
    Outfits.NpcCustomizationUpdatedEvent().Subscribe(
        [&](game::NpcCustomizationServices*, const game::NpcCustomizationUpdatedArgs& args) {
            // Records the companion, the slot and the number of slots in the map, for instance
            // "npc-a Hat 1".
            events.push_back(args.NpcId + " " + std::string(*engine::json::EnumName(args.CustomizationType)) +
                             " " + std::to_string(args.NpcCustomizationData.EquippedUnlockables.size()));
            // Reading the service from inside the handler proves that the change is stored before
            // the event is raised.
            EXPECT_EQ(args.NpcCustomizationData, Outfits.GetNpcCustomizationData(args.NpcId));
        });
    AnswerSaves(3);
    // The saved outfit already wears hat_a, so this takes it off. The Hat key stays with None,
    // which is why the event still counts 1 slot and the shoes later make it 2.
    Outfits.SetCustomization(NpcA, "hat_a");
    Outfits.SetCustomization(NpcB, "bottom_b"); // no outfit yet: an empty one, no defaults
    Outfits.SetCustomization(NpcA, "shoes_a");  // kept in its slot, worn by no model
    EXPECT_THAT(events, ::testing::ElementsAre("npc-a Hat 1", "npc-b Bottom 1", "npc-a Shoes 2"));
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcA).EquippedUnlockables,
              (Slots{{CustomizationType::Hat, UnlockableId::None}, {CustomizationType::Shoes, "shoes_a"}}));

    // A rejected id must throw before anything is announced, so the event count stays at three.
    EXPECT_THROW(Outfits.SetCustomization(NpcA, "deco_a"), std::invalid_argument);
    EXPECT_THROW(Outfits.SetCustomization(NpcA, "not_in_the_catalogue"), std::invalid_argument);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(OutfitServicesTest, AnotherPlayersSignInRebuildsTheOutfitsFromTheirOwnRecords) {
    Fetch(
        R"({"NpcData":{"Collection":{"npc-a":{"CustomizationOptions":{"Hat":"hat_b"}}},"SelectedNpcId":"npc-a"}})");
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcA).EquippedUnlockables.at(CustomizationType::Hat), "hat_b");
    // Leaves an unsaved outfit in memory for npc-b, so that the end of the test can show it does
    // not carry over to the next player.
    Outfits.GetNpcCustomizationData(NpcB); // made from the defaults, not saved

    Endpoints.Auth.SignIn("user-2", "token-2");
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcA).EquippedUnlockables.at(CustomizationType::Hat), "hat_a")
        << "the defaults, not the first player's outfit";
    EXPECT_FALSE(Outfits.IsInitialized()) << "no player data of user-2 is held";
    // Without player data the change is accepted in memory but never posted. The fetch below then
    // replaces it, so bottom_b is missing from the outfit read afterwards.
    Outfits.SetCustomization(NpcA, "bottom_b");
    Loop.StepFrames(3);
    EXPECT_TRUE(PostedOutfits(NpcA).empty()) << "nothing is saved without the player's data";

    Fetch(R"({"NpcData":{"Collection":{"npc-a":{"CustomizationOptions":{"Top":"top_a"}},)"
          R"("npc-b":{"CustomizationOptions":{"Hat":"hat_a"}}},"SelectedNpcId":"npc-a"}})");
    EXPECT_TRUE(Outfits.IsInitialized());
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcA).EquippedUnlockables,
              (Slots{{CustomizationType::Top, "top_a"}}));
    AnswerSaves(2);
    // The second player has a record for npc-b, so there are no defaults to save for it.
    Outfits.SaveDefaultCustomizationsIfNoDataExistsForNpc(NpcB);
    Outfits.SetCustomization(NpcA, "bottom_b");
    Loop.StepFrames(3);
    const auto posted = PostedOutfits(NpcA);
    // Asserted rather than expected, because the next line indexes the first entry.
    ASSERT_EQ(posted.size(), 1u) << "npc-b's defaults of the first player are not saved for the second";
    EXPECT_EQ(posted[0], (NpcCustomizationOptions{{CustomizationType::Top, "top_a"},
                                                  {CustomizationType::Bottom, "bottom_b"}}));
    // The save must carry the token of the user signed in now, not that of the first player.
    EXPECT_EQ(Http.Requests().back().FindHeader("Authorization"), "Bearer token-2");
}

// Reads made before the data arrives give the three default slots, but these are provisional. The
// fetched record replaces them instead of merging, so only its single hat slot remains.
TEST_F(OutfitServicesTest, BeforeAnyPlayerDataNothingIsLoadedOrKept) {
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcA).EquippedUnlockables.size(), 3u);
    EXPECT_FALSE(Outfits.IsInitialized());
    Fetch(R"({"NpcData":{"Collection":{"npc-a":{"CustomizationOptions":{"Hat":"hat_b"}}}}})");
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcA).EquippedUnlockables,
              (Slots{{CustomizationType::Hat, "hat_b"}}));
}

} // namespace
