/*
 * Tests how companion records are kept locally and saved to the backend. A fetch fills the set,
 * the update methods change it at once, and the setter posts the whole set through a fake HTTP
 * client as the loop steps. Two rules run through the tests: at most one save is under way, with
 * later changes gathered behind it, and a set belongs to the user it was fetched for. Selection
 * takes part as well, since confirming a companion can cause a save.
 */
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "engine/json/JsonCodec.h"
#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"
#include "tests/game/support/CompanionServices.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

using namespace testsupport;
using engine::net::FakeHttpReply;

namespace {

class NpcCollectionDataProviderTest : public CompanionServicesTest {
protected:
    // The fixture builds Records directly, so the injection step is run by hand, before a test
    // fetches anything.
    NpcCollectionDataProviderTest() { Records.OnInjected(); }

    // The record sets posted to "set-npc-data", with the bearer token each carried.
    struct Post {
        game::NpcDataCollectionOld Set;
        std::string Authorization;
    };
    // Parses the bodies again from the client's record of requests, in the order they were sent. A
    // request whose reply is still held is included, so the size of the result counts posts made,
    // not saves finished.
    std::vector<Post> Posts() const {
        std::vector<Post> posts;
        for (const auto& request : Http.Requests()) {
            if (request.Url == Endpoints.SetNpcData.EndpointLink()) {
                posts.push_back(
                    {engine::json::ReadOrThrow<game::NpcDataCollectionOld>(request.Body.value_or("")),
                     request.FindHeader("Authorization").value_or("")});
            }
        }
        return posts;
    }
    // Queues the replies in advance, one for each save that the test expects to be answered.
    void AnswerSaves(int count) {
        for (int i = 0; i < count; ++i) {
            Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), FakeHttpReply::Status(200));
        }
    }

    // Records takes the setter as an argument, so the setter has to be declared first.
    game::NpcCollectionUnsafeDataSetter Setter{Endpoints.SetNpcData, Endpoints.Auth};
    game::NpcCollectionDataProvider Records{Provider, Selection, Setter, Endpoints.Auth};
};

// A player with saved progress: npc-a is selected, with 40 points, 2 claimed rewards and a hat.
// The tests below count from these values.
const std::string ReturningPlayer =
    R"({"NpcData":{"Collection":{"npc-a":{"ExperiencePoints":40,"RewardsClaimed":2,)"
    R"("CustomizationOptions":{"Hat":"hat-1"}}},"SelectedNpcId":"npc-a"}})";

TEST_F(NpcCollectionDataProviderTest, TheFetchConfirmationPostsTheFetchedSetNeverAnEmptyOne) {
    // The selection handles the fetch first; its confirmation of the empty selection saves the set, which
    // must already be the fetched one.
    AnswerSaves(1);
    Fetch(
        R"({"NpcData":{"Collection":{"npc-a":{"ExperiencePoints":40,"RewardsClaimed":2}},"SelectedNpcId":null}})");
    Loop.StepFrames(2);

    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    // The null selection in the fetched data goes out as empty text.
    EXPECT_EQ(posts[0].Set.SelectedNpcId, "");
    ASSERT_TRUE(posts[0].Set.Collection.contains(NpcA));
    EXPECT_EQ(posts[0].Set.Collection.at(NpcA).ExperiencePoints, 40);
}

TEST_F(NpcCollectionDataProviderTest, ConfirmingTheSavedCompanionPostsNothingAndAnotherPostsOnce) {
    Fetch(ReturningPlayer);
    // npc-a is already the saved selection, so confirming it changes nothing and must not cost a
    // request. Confirming npc-b below does change the set and is posted once.
    Selection.ConfirmNpcSelection();
    Loop.StepFrames(2);
    EXPECT_TRUE(Posts().empty());

    AnswerSaves(1);
    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    Selection.ConfirmNpcSelection();
    Loop.StepFrames(2);
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Set.SelectedNpcId, NpcB);
    std::string saved;
    EXPECT_TRUE(Records.TryGetSelectedNpcId(saved));
    EXPECT_EQ(saved, NpcB);
}

TEST_F(NpcCollectionDataProviderTest, BeforeAnyFetchThereIsNoSavedSelection) {
    // Starts with some text to show that a failed lookup clears the argument instead of leaving
    // the caller's old value in it.
    std::string saved = "x";
    EXPECT_FALSE(Records.TryGetSelectedNpcId(saved));
    EXPECT_EQ(saved, "");
}

TEST_F(NpcCollectionDataProviderTest, ACompanionNeverMetGetsABlankRecordThatJoinsTheNextPost) {
    Fetch(ReturningPlayer);
    // Asking for an unknown id adds a blank record to the local set. That alone is no reason to
    // save, so the record waits until another change causes a post.
    const auto& record = Records.GetNpcDataById(NpcB);
    EXPECT_EQ(record.GetExperiencePoints(), 0);
    EXPECT_EQ(record.GetRewardsClaimed(), 0);
    EXPECT_FALSE(record.GetCustomizationOptions().has_value());
    EXPECT_TRUE(Posts().empty()) << "reading posts nothing";

    AnswerSaves(1);
    // The change concerns npc-a, yet npc-b is expected in the body too, because a post carries the
    // whole set and not just the changed record.
    Records.UpdateNpcRelationship(NpcA, 55);
    Loop.StepFrames(2);
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Set.Collection.at(NpcA).ExperiencePoints, 55);
    EXPECT_TRUE(posts[0].Set.Collection.contains(NpcB));
}

TEST_F(NpcCollectionDataProviderTest, AnOutfitSlotHeldEmptyIsStoredAsEmptyText) {
    Fetch(ReturningPlayer);
    AnswerSaves(1);
    game::NpcCustomizationData outfit;
    // A slot that is present but holds nothing differs from a slot that is missing. It must be
    // kept as a Hat entry with empty text, both in the local record and in the posted one, and not
    // be left out.
    outfit.EquippedUnlockables[game::CustomizationType::Hat] = game::UnlockableId::None;
    outfit.EquippedUnlockables[game::CustomizationType::Top] = game::UnlockableId("top_hoodie");
    Records.UpdateNpcCustomizations(NpcA, outfit);

    const auto& options = Records.GetNpcDataById(NpcA).GetCustomizationOptions();
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(*options, (game::NpcCustomizationOptions{{game::CustomizationType::Hat, ""},
                                                       {game::CustomizationType::Top, "top_hoodie"}}));
    Loop.StepFrames(2);
    EXPECT_EQ(Posts().at(0).Set.Collection.at(NpcA).CustomizationOptions, options);
}

TEST_F(NpcCollectionDataProviderTest, OneSaveIsInFlightAndTheLatestSetFollowsIt) {
    Fetch(ReturningPlayer);
    // Holding the reply keeps the first save under way for as long as the test needs. The change
    // to 41 starts it; the change to 42 and the extra reward arrive while it is open and may not
    // start saves of their own.
    engine::net::FakeHttpHold first = Http.HoldFor(Endpoints.SetNpcData.EndpointLink());
    Records.UpdateNpcRelationship(NpcA, 41);
    Records.UpdateNpcRelationship(NpcA, 42);
    Records.AddNpcRewardsClaimed(NpcA);
    Loop.StepFrames(3);
    ASSERT_EQ(Posts().size(), 1u) << "later changes wait for the flight";
    EXPECT_TRUE(Setter.IsSaveInFlight());

    AnswerSaves(1);
    // The first save is made to fail. The waiting one must still go out, and since it carries the
    // complete latest set, the failure loses no change: 42 points and 2 + 1 = 3 rewards.
    first.Release(500);
    Loop.StepFrames(3);
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 2u) << "the waiting changes go out once, together";
    EXPECT_EQ(posts[0].Set.Collection.at(NpcA).ExperiencePoints, 41);
    EXPECT_EQ(posts[1].Set.Collection.at(NpcA).ExperiencePoints, 42);
    EXPECT_EQ(posts[1].Set.Collection.at(NpcA).RewardsClaimed, 3);
    EXPECT_FALSE(Setter.IsSaveInFlight());
}

TEST_F(NpcCollectionDataProviderTest, AnotherPlayersSignInNeverSeesOrPostsTheFirstPlayersRecords) {
    Fetch(ReturningPlayer);
    engine::net::FakeHttpHold flight = Http.HoldFor(Endpoints.SetNpcData.EndpointLink());
    Records.UpdateNpcRelationship(NpcA, 41);
    Records.UpdateNpcRelationship(NpcA, 99); // waits behind the flight

    Endpoints.Auth.SignIn("user-2", "token-2");
    // The reply comes after the user has changed. Finishing the first save would normally send the
    // waiting one, but that holds the first player's 99 points and must not be posted under the
    // new sign-in.
    flight.Release(200);
    Loop.StepFrames(3);
    EXPECT_EQ(Posts().size(), 1u) << "the first player's waiting save is dropped";

    // Until the second player's data arrives there is no set to show or post.
    EXPECT_EQ(Records.GetNpcDataById(NpcA).GetExperiencePoints(), 0);
    // With no set fetched for the new user, this update has nothing it could be saved with.
    // Posting it would overwrite the second player's stored data with an almost empty set.
    Records.UpdateNpcRelationship(NpcA, 7);
    Loop.StepFrames(3);
    EXPECT_EQ(Posts().size(), 1u);

    AnswerSaves(1);
    // From here on the set belongs to user-2. The record without customization options reads as
    // having none, so no outfit is carried over from before.
    Fetch(R"({"NpcData":{"Collection":{"npc-b":{"ExperiencePoints":5}},"SelectedNpcId":"npc-b"}})");
    EXPECT_FALSE(Records.GetNpcDataById(NpcB).GetCustomizationOptions().has_value());
    EXPECT_EQ(Records.GetNpcDataById(NpcB).GetExperiencePoints(), 5);
    Records.UpdateNpcRelationship(NpcB, 6);
    Loop.StepFrames(3);
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].Authorization, "Bearer token-2");
    EXPECT_FALSE(posts[1].Set.Collection.contains(NpcA)) << "nothing of the first player's records";
    EXPECT_EQ(posts[1].Set.SelectedNpcId, NpcB);
}

TEST_F(NpcCollectionDataProviderTest, ASaveWhoseUserChangesWhileItWaitsForTheTokenIsNeverPosted) {
    Fetch(ReturningPlayer);
    // Holds back the token so that the save stops between its first user check and the request.
    // This opens the gap in which the sign-in below takes place.
    Endpoints.Auth.TokenGate = std::make_shared<engine::TaskCompletionSource<void>>();
    Records.UpdateNpcRelationship(NpcA, 41); // checked for user-1, then waits for the token
    Loop.StepFrames(2);
    EXPECT_TRUE(Posts().empty());

    Endpoints.Auth.SignIn("user-2", "token-2");
    AnswerSaves(1);
    // Lets the save go on after the change of user. The check made before the wait no longer
    // holds, so the user has to be compared again here; the save is then given up and no longer
    // counts as in flight.
    Endpoints.Auth.TokenGate->SetResult();
    Loop.StepFrames(3);
    EXPECT_TRUE(Posts().empty()) << "user-1's records never go out with user-2's token";
    EXPECT_FALSE(Setter.IsSaveInFlight());
}

TEST_F(NpcCollectionDataProviderTest, ALaterFetchForTheSameUserKeepsTheLocalSet) {
    Fetch(ReturningPlayer);
    AnswerSaves(1);
    Records.UpdateNpcRelationship(NpcA, 77);
    // Brings 40 points from the backend again, while the local record already holds 77. For the
    // same user the local value wins, so a refetch cannot undo a change made in the meantime.
    Fetch(ReturningPlayer);
    EXPECT_EQ(Records.GetNpcDataById(NpcA).GetExperiencePoints(), 77);
}

TEST_F(NpcCollectionDataProviderTest, TheRewardCountSaturates) {
    // Starts the count at the largest int. Adding one would overflow, which is undefined for a
    // signed type, so the count must stay where it is.
    Fetch(std::string(R"({"NpcData":{"Collection":{"npc-a":{"RewardsClaimed":)") +
          std::to_string(std::numeric_limits<int>::max()) + R"(}}}})");
    AnswerSaves(2);
    Records.AddNpcRewardsClaimed(NpcA);
    EXPECT_EQ(Records.GetNpcDataById(NpcA).GetRewardsClaimed(), std::numeric_limits<int>::max());
}

} // namespace
