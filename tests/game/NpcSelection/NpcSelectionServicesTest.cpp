/*
 * Feeds player data as JSON through Fetch() and checks what the companion selection makes of it:
 * the selected id, the confirmed flag and the order of the events raised. A fetch restores the
 * saved id and confirms it, TrySetSelection() moves to another companion without confirming, and
 * TryUndoUnconfirmedSelection() goes back to the last confirmed state. The fixture writes both
 * kinds of event into one list, so a test can check their order against each other. Tests that
 * care only about a later step clear that list after their setup.
 */
#include "game/NpcSelection/NpcSelectionController.h"
#include "tests/game/support/CompanionServices.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class NpcSelectionServicesTest : public CompanionServicesTest {
protected:
    NpcSelectionServicesTest() {
        // Subscribed in the constructor, before a test can fetch, so the events of the first fetch
        // are recorded too.
        Selection.NpcSelectionUpdatedEvent().Subscribe(
            [this](game::NpcSelectionServices*, const game::SelectedNpcChangedArgs& args) {
                events.push_back("updated " + args.NewNpcId);
            });
        Selection.NpcSelectionConfirmedEvent().Subscribe(
            [this](game::NpcSelectionServices*, const engine::EmptyArgs&) { events.push_back("confirmed"); });
    }

    std::vector<std::string> events;
};

// Without NpcData the selected id is empty. It is confirmed like a saved one, but no update is
// raised for it.
TEST_F(NpcSelectionServicesTest, ANewPlayerEndsWithTheEmptySelectionConfirmed) {
    Fetch(R"({"UserName":"Ana"})");

    EXPECT_EQ(Selection.GetSelectedNpcId(), "");
    EXPECT_TRUE(Selection.IsNpcSelectionConfirmed());
    EXPECT_FALSE(Selection.UserHasUnlockedNpcSelected());
    EXPECT_THAT(events, ElementsAre("confirmed"));
}

TEST_F(NpcSelectionServicesTest, TheSavedSelectionIsRestoredAndConfirmedAtEveryFetch) {
    // The empty Collection does not stop the restore: the saved id is taken over whether or not
    // the player owns the companion.
    Fetch(R"({"NpcData":{"Collection":{},"SelectedNpcId":"npc-b"}})");
    EXPECT_EQ(Selection.GetSelectedNpcId(), NpcB);
    EXPECT_EQ(Selection.GetSelectedNpcAgentId(), "agent-b");
    EXPECT_TRUE(Selection.IsNpcSelectionConfirmed());

    Fetch(R"({"NpcData":{"Collection":{},"SelectedNpcId":"npc-a"}})");
    EXPECT_EQ(Selection.GetSelectedNpcId(), NpcA);
    // The update comes before the confirmation, so a listener to the confirmation has already been
    // told the new id. The second fetch replaces a selection that was already confirmed.
    EXPECT_THAT(events, ElementsAre("updated npc-b", "confirmed", "updated npc-a", "confirmed"));
}

TEST_F(NpcSelectionServicesTest, ASavedSelectionWithoutDefinitionStaysSelectedWithoutAnUpdate) {
    // An id that no definition matches is kept as it was saved, not replaced by the default. Code
    // that reads it must check IsSelectedNpcValid(), since the agent id is then empty.
    Fetch(R"({"NpcData":{"Collection":{},"SelectedNpcId":"npc-gone"}})");

    EXPECT_EQ(Selection.GetSelectedNpcId(), "npc-gone");
    EXPECT_FALSE(Selection.IsSelectedNpcValid());
    EXPECT_EQ(Selection.GetSelectedNpcAgentId(), "");
    EXPECT_FALSE(Selection.UserHasUnlockedNpcSelected());
    EXPECT_THAT(events, ElementsAre("confirmed"));
}

TEST_F(NpcSelectionServicesTest, AnIdWithoutDefinitionChangesNothingNotEvenTheConfirmation) {
    Fetch(R"({"NpcData":{"Collection":{},"SelectedNpcId":"npc-a"}})");
    // Drops the two events of the fetch, so the final check covers just the rejected calls.
    events.clear();
    // The three ways to have no definition: no id at all, an empty id and an id that is unknown
    // here.
    for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>(""),
                                                 std::optional<std::string>("npc-c")}) {
        EXPECT_FALSE(Selection.TrySetSelection(id));
    }
    EXPECT_EQ(Selection.GetSelectedNpcId(), NpcA);
    // A rejected call must not clear the flag, or a later undo would find something to restore.
    EXPECT_TRUE(Selection.IsNpcSelectionConfirmed());
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(NpcSelectionServicesTest, SelectingTheSelectedCompanionAgainStillRaisesTheUpdate) {
    ASSERT_TRUE(Selection.TrySetSelection(NpcA));
    // The second call changes no id, yet it succeeds and raises the event again. Listeners cannot
    // take an update as proof that the companion differs.
    ASSERT_TRUE(Selection.TrySetSelection(NpcA));
    EXPECT_THAT(events, ElementsAre("updated npc-a", "updated npc-a"));
    EXPECT_FALSE(Selection.IsNpcSelectionConfirmed());
}

TEST_F(NpcSelectionServicesTest, UndoRestoresAndConfirmsThePreviousCompanion) {
    Fetch(R"({"NpcData":{"Collection":{},"SelectedNpcId":"npc-a"}})");
    // From npc-a confirmed to npc-b unconfirmed; the undo then leads back to npc-a and confirms
    // it, raising the same pair of events as a fetch.
    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    events.clear();

    Selection.TryUndoUnconfirmedSelection();
    EXPECT_EQ(Selection.GetSelectedNpcId(), NpcA);
    EXPECT_TRUE(Selection.IsNpcSelectionConfirmed());
    EXPECT_THAT(events, ElementsAre("updated npc-a", "confirmed"));

    events.clear();
    Selection.TryUndoUnconfirmedSelection();
    EXPECT_THAT(events, IsEmpty()) << "nothing to undo once confirmed";
}

TEST_F(NpcSelectionServicesTest, UndoWithoutAValidPreviousCompanionFallsBackToTheDefaultOne) {
    const std::string defaultId = game::NpcSelectionController::DefaultNpcId;
    // Gives the default id a definition, which the fallback needs. The next test leaves it out and
    // gets another result.
    Content.Definitions->SetNpcScriptableObjects({MakeDefinition(NpcA, "agent-a", true),
                                                  MakeDefinition(NpcB, "agent-b"),
                                                  MakeDefinition(defaultId, "agent-default", true)});
    // Two ways to have no valid previous companion: an empty saved id and one without a
    // definition. Each pass fetches again, which replaces the default companion confirmed by the
    // pass before.
    for (const char* saved : {R"({"UserName":"Ana"})", R"({"NpcData":{"SelectedNpcId":"npc-gone"}})"}) {
        SCOPED_TRACE(saved);
        Fetch(saved);
        // Selecting asks for a definition, not for ownership, so a locked companion can be tried
        // on and must be undone later.
        ASSERT_TRUE(Selection.TrySetSelection(NpcB)) << "a locked companion, browsed";
        events.clear();

        Selection.TryUndoUnconfirmedSelection();
        EXPECT_EQ(Selection.GetSelectedNpcId(), defaultId) << "never the browsed companion";
        EXPECT_TRUE(Selection.IsNpcSelectionConfirmed());
        EXPECT_THAT(events, ElementsAre("updated " + defaultId, "confirmed"));
    }
}

// Last step of the undo order: a valid previous companion, then the default one, then the previous
// id even though nothing defines it. The result counts as confirmed in all three cases.
TEST_F(NpcSelectionServicesTest, UndoWithoutAValidPreviousOrDefaultCompanionRestoresThePreviousId) {
    Fetch(R"({"NpcData":{"SelectedNpcId":"npc-gone"}})");
    ASSERT_TRUE(Selection.TrySetSelection(NpcB));

    Selection.TryUndoUnconfirmedSelection();
    EXPECT_EQ(Selection.GetSelectedNpcId(), "npc-gone");
    EXPECT_TRUE(Selection.IsNpcSelectionConfirmed());
}

// Two conditions must hold together: the selected id has a definition, and the inventory count of
// that definition's item is above 0.
TEST_F(NpcSelectionServicesTest, TheSelectedCompanionCountsAsUnlockedOnlyWhenItsItemIsOwned) {
    struct Case {
        const char* inventory;
        const char* selected;
        bool unlocked;
    };
    const Case cases[] = {
        {R"({})", NpcA, false},                            // no companion owned, though the id is valid
        {R"({"item-b":1})", NpcA, false},                  // another companion owned
        {R"({"item-a":1})", NpcA, true},                   // its own item
        {R"({"item-a":1,"item-b":0})", NpcB, false},       // a count of 0 is not owned
        {R"({"item-a":1,"item-b":2})", "npc-gone", false}, // no definition
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inventory) + " " + c.selected);
        // Builds one reply per row. The second row gives
        // {"InventoryData":{"ItemCounts":{"item-b":1}},"NpcData":{"SelectedNpcId":"npc-a"}}. Each
        // fetch brings its own counts, so a row does not depend on items from the row before.
        Fetch(std::string(R"({"InventoryData":{"ItemCounts":)") + c.inventory +
              R"(},"NpcData":{"SelectedNpcId":")" + c.selected + R"("}})");
        EXPECT_EQ(Selection.UserHasUnlockedNpcSelected(), c.unlocked);
    }
}

TEST_F(NpcSelectionServicesTest, OrientationShowAndHideRaiseTheirEventsEveryTime) {
    int orientationUpdates = 0;
    std::vector<std::string> visibility;
    Selection.NpcOrientationUpdatedEvent().Subscribe(
        [&](game::NpcSelectionServices*, const engine::EmptyArgs&) { ++orientationUpdates; });
    Selection.NpcShowEvent().Subscribe(
        [&](game::NpcSelectionServices*, const engine::EmptyArgs&) { visibility.push_back("show"); });
    Selection.NpcHideEvent().Subscribe(
        [&](game::NpcSelectionServices*, const engine::EmptyArgs&) { visibility.push_back("hide"); });

    Selection.SetOrientation(game::NpcOrientation::NpcChatView);
    // The same orientation a second time is not filtered out, hence the count of 2 below.
    Selection.SetOrientation(game::NpcOrientation::NpcChatView);
    Selection.HideNpc();
    Selection.ShowNpc();

    EXPECT_EQ(orientationUpdates, 2);
    EXPECT_EQ(Selection.NpcOrientation(), game::NpcOrientation::NpcChatView);
    EXPECT_THAT(visibility, ElementsAre("hide", "show"));
}

TEST_F(NpcSelectionServicesTest, NewUserAvailabilityComesFromTheDefinition) {
    EXPECT_TRUE(Selection.IsNpcAvailableToNewUser(NpcA));
    EXPECT_FALSE(Selection.IsNpcAvailableToNewUser(NpcB));
    // An unknown id answers false instead of failing.
    EXPECT_FALSE(Selection.IsNpcAvailableToNewUser("npc-gone"));
}

} // namespace
