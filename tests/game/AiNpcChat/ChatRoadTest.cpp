#include "engine/loop/FrameLoop.h"
#include "engine/testing/UiDriver.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "scene/AiNpcChat/AiNpcChatTemplates.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/UI/AiNpcChat/ChatBubbles.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/RoadTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

constexpr const char* Bramble = "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e";
constexpr const char* InputPath = "UiRoot/Views/AiNpcChatView/Footer/Input";
constexpr const char* ContentPath = "UiRoot/Views/AiNpcChatView/Transcript/Viewport/Content";
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr std::chrono::seconds NetworkWait{10};

// A returning player, Ana, who chats with Bramble (12 XP, level 2).
const char* ReturningPlayer =
    R"({"UserName":"Ana","IsOnboardingComplete":true,)"
    R"("NpcData":{"Collection":{"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{"ExperiencePoints":12,"RewardsClaimed":0,)"
    R"("CustomizationOptions":null}},"SelectedNpcId":"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e"},)"
    R"("Choices":{"AgeRange":"25-34","DownloadReason":"Curious","Familiarity":"New","Personal":"Likes tea",)"
    R"("UserMotive":"Fun"}})";

// The chat's road: the chat view over the game's services against the loopback backend and AI character
// service. The test runs the post-authentication step and shows the chat screen, which a returning
// player's skips end on.
class ChatRoadTest : public testsupport::RoadTest {
protected:
    ChatRoadTest()
        : RoadTest(ReturningPlayer, {[](engine::scene::TemplateRegistry& registry) {
                                         scene::RegisterAiNpcChatTemplates(registry);
                                     },
                                     {scene::AiNpcChatUiObjectTemplate()},
                                     {game::CameraType::Default, game::CameraType::NpcChatView}}) {}

    // The post-authentication step, then the chat screen.
    void ShowTheChat() {
        engine::Task<void> fetch =
            Container().ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
        testsupport::WaitUntilDone(loop, fetch);
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
        screens->ShowGameScreen(game::GameScreenFactory::Create("AiNpcChatGameScreen"));
    }
    // The chat screen with the companion's greeting typed out.
    void LandInTheChat() {
        ShowTheChat();
        ASSERT_TRUE(WaitForReply([&] { return LastBubble().rfind("npc: ", 0) == 0; }));
        ASSERT_TRUE(StepGame([&] { return !IsTyping(); }, 10.0));
        ASSERT_EQ(LastBubble(), "npc: Hi Ana! It's so good to see you. What shall we talk about?");
        // The greeting's chat log is posted without waiting: it is in before a test counts the log.
        ASSERT_TRUE(backend.WaitForRequests("user-chat-message-v2", 1, NetworkWait));
    }

    // Steps the game until the condition holds, waiting for replies from the network between frames.
    bool WaitForReply(const std::function<bool()>& done) {
        for (int i = 0; i < 1000; ++i) {
            if (done()) {
                return true;
            }
            if (!loop.WaitForPostedWork(10.0)) {
                return done();
            }
            loop.Step(FrameSeconds);
        }
        return false;
    }
    // Steps frames of game time, at most `seconds`, until the condition holds.
    bool StepGame(const std::function<bool()>& done, double seconds) {
        return loop.StepUntil(done, static_cast<int>(seconds / FrameSeconds) + 1, FrameSeconds);
    }

    std::vector<game::AiNpcChatMessageView*> Shown() {
        return chatviewtest::ShownBubbles(ui.Get(ContentPath));
    }
    std::string Line(game::AiNpcChatMessageView* view) { return chatviewtest::BubbleLine(*view); }
    std::string LastBubble() {
        const auto views = Shown();
        return views.empty() ? std::string() : Line(views.back());
    }
    // A bubble is still typing out (or in the pause after its last character).
    bool IsTyping() {
        return ui.Get("UiRoot/Views/AiNpcChatView/Transcript")
                   .GetComponent<game::AiNpcChatContentController>()
                   ->AnimatingMessageCount() > 0;
    }
    int ExperiencePoints() {
        return Container()
            .Resolve<game::NpcCollectionDataProvider>()
            ->GetNpcDataById(Bramble)
            .GetExperiencePoints();
    }

    void Say(const std::string& text) {
        ui.Type(InputPath, text);
        ui.Submit(InputPath);
    }
};

TEST_F(ChatRoadTest, AReturningPlayerTypesHiAndReadsTheReplyTypedOut) {
    LandInTheChat();
    const int experienceBefore = ExperiencePoints();
    const std::size_t logsBefore = backend.ChatLog("user-1").size();

    ai.Stall(fixtures::AiRoute::Chat);
    Say("hi");
    EXPECT_EQ(LastBubble(), "user: h");
    ASSERT_TRUE(StepGame([&] { return LastBubble() == "dots"; }, 2.0));
    EXPECT_EQ(Line(Shown()[Shown().size() - 2]), "user: hi");
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 1));

    ai.Release(fixtures::AiRoute::Chat);
    ASSERT_TRUE(WaitForReply([&] { return LastBubble().rfind("npc: ", 0) == 0; }));
    EXPECT_EQ(LastBubble(), "npc: Y");
    ASSERT_TRUE(StepGame([&] { return !IsTyping(); }, 10.0));
    EXPECT_EQ(LastBubble(), "npc: You said \"hi\". I love hearing that! Tell me more.");

    ASSERT_TRUE(backend.WaitForRequests("user-chat-message-v2", logsBefore + 1, NetworkWait));
    const auto log = backend.ChatLog("user-1");
    ASSERT_EQ(log.size(), logsBefore + 1);
    EXPECT_EQ(log.back()["NpcId"], Bramble);
    EXPECT_EQ(log.back()["Request"]["message"], "hi");
    EXPECT_EQ(log.back()["Response"]["message"]["content"],
              "You said \"hi\". I love hearing that! Tell me more.");

    EXPECT_EQ(ExperiencePoints(), experienceBefore + 1);
    ASSERT_TRUE(WaitForReply([&] {
        return backend.InitData("user-1")["NpcData"]["Collection"][Bramble]["ExperiencePoints"] ==
               experienceBefore + 1;
    }));
    EXPECT_FALSE(backend.Requests("set-npc-data").empty());
}

TEST_F(ChatRoadTest, AStalledServiceGivesTheTimeOutReplyAfterTwentySecondsAndRetryResends) {
    LandInTheChat();
    ai.Stall(fixtures::AiRoute::Chat);
    Say("are you there?");
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 1));
    EXPECT_FALSE(StepGame([&] { return LastBubble().rfind("npc: ", 0) == 0; }, 19.5));
    ASSERT_TRUE(StepGame([&] { return LastBubble().rfind("npc: ", 0) == 0; }, 1.0));
    ASSERT_TRUE(StepGame([&] { return !IsTyping(); }, 10.0));
    EXPECT_EQ(LastBubble(), "npc: Sorry! Dozed off for a bit. What were you saying?");

    const auto views = Shown();
    game::AiNpcChatMessageView* asked = views[views.size() - 2];
    ASSERT_EQ(Line(asked), "user: are you there?");
    ASSERT_TRUE(asked->RetryButton()->GetGameObject().IsActiveInHierarchy());
    ui.Click(engine::testing::UiDriver::PathOf(asked->RetryButton()->GetGameObject()));
    EXPECT_FALSE(asked->RetryButton()->GetGameObject().IsActiveInHierarchy());
    ASSERT_TRUE(StepGame([&] { return LastBubble() == "dots"; }, 2.0));
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 2));
    ai.Release(fixtures::AiRoute::Chat);
    ASSERT_TRUE(WaitForReply([&] { return LastBubble() == "npc: G"; }));
    ASSERT_TRUE(StepGame([&] { return !IsTyping(); }, 10.0));

    std::vector<std::string> lines;
    for (auto* view : Shown()) {
        lines.push_back(Line(view));
    }
    EXPECT_THAT(lines,
                ElementsAre("npc: Hi Ana! It's so good to see you. What shall we talk about?",
                            "user: are you there?", "npc: Sorry! Dozed off for a bit. What were you saying?",
                            "user: are you there?",
                            "npc: Good question! You asked \"are you there?\" - let me think about that."));
}

TEST_F(ChatRoadTest, TheCannedReplyToTheFirstMessageOfANewThreadReachesTheChatLog) {
    ai.Stall(fixtures::AiRoute::Chat);
    ShowTheChat(); // the greeting is held too, so the thread has no conversation yet
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 1));
    Say("hello?");
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 2));
    ASSERT_TRUE(StepGame([&] { return LastBubble().rfind("npc: ", 0) == 0; }, 21.0));

    ASSERT_TRUE(backend.WaitForRequests("user-chat-message-v2", 1, NetworkWait));
    const auto log = backend.ChatLog("user-1");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.back()["NpcId"], Bramble);
    EXPECT_EQ(log.back()["Request"]["message"], "hello?");
    EXPECT_TRUE(log.back()["Request"]["conversationId"].is_null());
    EXPECT_EQ(log.back()["Response"]["message"]["content"],
              "Sorry! Dozed off for a bit. What were you saying?");
    EXPECT_TRUE(log.back()["Response"]["conversationId"].is_null()) << "written as null, not refused";
}

} // namespace
