/*
 * Checks how experience points with a companion are earned, saved and announced, first on the
 * service alone and then through a chat component with labels. The first fixture records who sent
 * each update event and scripts HTTP replies; the second puts the same service objects into a
 * container and builds a scene object from a template. Replies have to be queued before the call
 * that triggers their request, and the player is fetched before the relationship is initialized.
 */
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "game/AiNpcChat/NpcChatComponent.h"
#include "game/UI/AiNpcChat/NpcChatRelationshipTextDisplay.h"
#include "tests/game/support/ChatServices.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace testsupport;
using ::testing::ElementsAre;

namespace {

class NpcPlayerRelationshipTest : public ChatServicesTest {
protected:
    NpcPlayerRelationshipTest() {
        // Keeps the sender's address, so a test can tell whether a chat reply (&Messaging) or a
        // direct reward (&Relationship) caused the update.
        Relationship.RelationshipUpdatedEvent().Subscribe(
            [this](const void* sender, const engine::EmptyArgs&) { Updates.push_back(sender); });
    }

    int SavedExperience(const std::string& npcId) {
        // Read from the record store, not from Relationship, to show that the change was written
        // through.
        return NpcData.GetNpcDataById(npcId).GetExperiencePoints();
    }

    // Runs one typed exchange with the reply scripted.
    void Exchange(const std::string& text) {
        ScriptReply("c-1", "Reply to " + text);
        // Answers the save request that follows an earned point.
        Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), engine::net::FakeHttpReply::Status(200));
        engine::Task<void> send = Messaging.SendMessageAsync(text);
        StepUntilDone(Loop, send);
        // Two more frames let work queued behind the finished send run before a test looks at the
        // requests.
        Loop.StepFrames(2);
    }

    std::vector<const void*> Updates;
};

TEST_F(NpcPlayerRelationshipTest, EveryReplyEarnsOnePointSavesTheRecordSetAndAnnouncesIt) {
    FetchChatPlayer();
    engine::ScopedLogCapture log;
    Relationship.Initialize(NpcA, NpcData, Caring, Messaging, true);
    // 20 points lie between the start of level 3 (18) and that of level 4 (27).
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Information, "Successfuly Loaded Relationship: Xp: 20, Level 3"));
    // A second binding replaces the subscription.
    Relationship.Initialize(NpcA, NpcData, Caring, Messaging, true);

    // With both subscriptions live, this one reply would count twice, giving 22 points and two
    // updates.
    Exchange("hi");
    EXPECT_EQ(Relationship.ExperiencePoints(), 21);
    EXPECT_EQ(SavedExperience(NpcA), 21);
    EXPECT_THAT(Updates, ElementsAre(&Messaging));
    const auto posts = RequestsTo(Endpoints.SetNpcData.EndpointLink());
    ASSERT_EQ(posts.size(), 1u);
    // Searches the raw JSON for the start of npc-a's record, which must carry the new total. An
    // absent body becomes an empty string, and the search then fails.
    EXPECT_NE(posts[0].Body.value_or("").find(R"("npc-a":{"ExperiencePoints":21,)"), std::string::npos)
        << posts[0].Body.value_or("");
}

TEST_F(NpcPlayerRelationshipTest, ACannedReplyEarnsLikeARealOne) {
    FetchChatPlayer();
    Relationship.Initialize(NpcA, NpcData, Caring, Messaging, true);
    // The 500 makes the messaging service fall back to a canned reply, which still earns the
    // point: 20 becomes 21.
    Http.EnqueueFor(ChatUrl(), engine::net::FakeHttpReply::Status(500));
    Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), engine::net::FakeHttpReply::Status(200));
    engine::Task<void> send = Messaging.SendMessageAsync("hi");
    StepUntilDone(Loop, send);
    EXPECT_EQ(Relationship.ExperiencePoints(), 21);
}

TEST_F(NpcPlayerRelationshipTest, NothingIsEarnedWhileTheCompanionIsSick) {
    FetchChatPlayer(1, "2020-01-01T00:00:00Z");
    Relationship.Initialize(NpcA, NpcData, Caring, Messaging, true);
    // No chat reply is queued and the loop is not stepped, so the send has to complete at once by
    // itself.
    engine::Task<void> send = Messaging.SendMessageAsync("hi");
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    // Caring rewards are blocked as well as chat replies, so the total stays at 20 and neither an
    // update nor a save follows.
    Relationship.AddExperiencePointsFromCaringReward(5);
    EXPECT_EQ(Relationship.ExperiencePoints(), 20);
    EXPECT_TRUE(Updates.empty());
    EXPECT_TRUE(RequestsTo(Endpoints.SetNpcData.EndpointLink()).empty());
}

TEST_F(NpcPlayerRelationshipTest, AKeeperThatDoesNotManageChatXpIgnoresReplies) {
    FetchChatPlayer();
    // The last argument turns off earning from chat; rewards added directly still count.
    Relationship.Initialize(NpcA, NpcData, Caring, Messaging, false);
    Exchange("hi");
    EXPECT_EQ(Relationship.ExperiencePoints(), 20);
    Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), engine::net::FakeHttpReply::Status(200));
    Relationship.AddExperiencePointsFromCaringReward(7);
    // 20 + 7 = 27, exactly where level 4 begins.
    EXPECT_EQ(Relationship.ExperiencePoints(), 27);
    EXPECT_EQ(Relationship.RelationshipLevel(), 4);
    // A single entry shows that the ignored chat reply announced nothing.
    EXPECT_THAT(Updates, ElementsAre(&Relationship));
}

// The chat screen's component and level labels in a scene injected by a container.
class NpcChatComponentTest : public NpcPlayerRelationshipTest {
protected:
    // FromInstance binds the fixture's own objects, so what the container injects is what the
    // tests inspect. The bindings and the scene are set before Run; the template is registered
    // afterwards, ahead of its instantiation in the test.
    NpcChatComponentTest() {
        container.Bind<game::NpcSelectionServices>().FromInstance(&Selection);
        container.Bind<game::NpcCollectionDataProvider>().FromInstance(&NpcData);
        container.Bind<game::CaringProvider>().FromInstance(&Caring);
        container.Bind<game::AiNpcChatMessagingService>().FromInstance(&Messaging);
        container.Bind<game::NpcPlayerRelationship>().FromInstance(&Relationship);
        container.SetScene(&Content.Scene);
        container.Run();
        Content.Scene.Templates().Register("Chat", [](engine::scene::GameObject& root) {
            auto& component = root.AddComponent<game::NpcChatComponent>();
            component.ManagesChatExperiencePoints = true;
            // The labels are children with fixed names, by which Label() finds them.
            auto& level = root.GetScene().CreateObject("Level", &root).AddComponent<engine::ui::Label>();
            auto& next = root.GetScene().CreateObject("Next", &root).AddComponent<engine::ui::Label>();
            auto& previous =
                root.GetScene().CreateObject("Previous", &root).AddComponent<engine::ui::Label>();
            auto& display = root.AddComponent<game::NpcChatRelationshipTextDisplay>();
            display.SetSource(&component);
            display.SetLabels(&level, &next, &previous);
        });
    }

    std::string Label(engine::scene::GameObject& chat, const char* name) {
        // The name must be one of the children the template creates: Level, Next or Previous.
        return chat.FindChild(name)->GetComponent<engine::ui::Label>()->GetText();
    }

    // Takes the loop from the base class, which is constructed before this member and destroyed
    // after it.
    engine::di::Container container{&Loop};
};

TEST_F(NpcChatComponentTest, TheComponentBindsTheSavedSelectionAndTheLabelsFollowTheLevel) {
    FetchChatPlayer();
    engine::scene::GameObject& chat = container.InstantiateTemplate("Chat");
    // One frame runs before the labels are first read; the later label checks need none, since
    // changes reach the labels at once.
    Loop.Step();
    EXPECT_EQ(Relationship.ExperiencePoints(), 20);
    EXPECT_EQ(Label(chat, "Level"), "lvl 3");
    EXPECT_EQ(Label(chat, "Next"), "lvl 3");
    EXPECT_EQ(Label(chat, "Previous"), "lvl 2");

    Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), engine::net::FakeHttpReply::Status(200));
    Relationship.AddExperiencePointsFromCaringReward(7);
    EXPECT_EQ(Label(chat, "Level"), "lvl 4");

    // Confirming npc-b saves it as the selection; the keeper follows at once.
    Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), engine::net::FakeHttpReply::Status(200));
    ASSERT_TRUE(Selection.TrySetSelection(std::string(NpcB)));
    Selection.ConfirmNpcSelection();
    // npc-b has 0 points, so the total and the level label drop to 0 without a frame being
    // stepped.
    EXPECT_EQ(Relationship.ExperiencePoints(), 0);
    EXPECT_EQ(Label(chat, "Level"), "lvl 0");
    EXPECT_EQ(Label(chat, "Previous"), "lvl -1");
}

} // namespace
