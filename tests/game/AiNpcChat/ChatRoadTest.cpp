/*
 * Drives the chat screen from typed input to the backend's log, with the game's services talking
 * HTTP to two local fake servers. The fixture's constructor starts and seeds the servers, then
 * loads a scene wired to them; each test shows the chat, types into the footer and reads the
 * transcript back as strings. Two clocks matter: network waits run in real time, while typing and
 * the reply timeout move when the frame loop is stepped. Stalling the AI chat route holds a reply
 * back, so the states before it can be checked without a race.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/Ads/AdsSettings.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "scene/AiNpcChat/AiNpcChatTemplates.h"
#include "scene/Companions/CompanionSceneObjects.h"
#include "scene/Currency/CurrencyOverlayTemplate.h"
#include "scene/UiFrameTemplates.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/fixtures/backend/FakeBackendServer.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/UI/AiNpcChat/ChatBubbles.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/SceneInstallers.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";
// This id also appears twice in the player JSON below, as a key of the collection and as
// SelectedNpcId. All three must stay equal, or lookups by Bramble miss the seeded record.
constexpr const char* Bramble = "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e";
constexpr const char* InputPath = "UiRoot/Views/AiNpcChatView/Footer/Input";
constexpr const char* ContentPath = "UiRoot/Views/AiNpcChatView/Transcript/Viewport/Content";
// Length of one stepped frame in game time, unlike NetworkWait, which bounds a real wait on the
// backend.
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr std::chrono::seconds NetworkWait{10};

// A returning player, Ana, who chats with Bramble (12 XP, level 2).
const char* ReturningPlayer =
    R"({"UserName":"Ana","IsOnboardingComplete":true,)"
    R"("NpcData":{"Collection":{"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{"ExperiencePoints":12,"RewardsClaimed":0,)"
    R"("CustomizationOptions":null}},"SelectedNpcId":"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e"},)"
    R"("Choices":{"AgeRange":"25-34","DownloadReason":"Curious","Familiarity":"New","Personal":"Likes tea",)"
    R"("UserMotive":"Fun"}})";

// The game's services and the parts of its scene that the chat uses (the UI root with the chat view, the
// screen controller, the cameras and the companions), against the loopback backend and AI character
// service over real HTTP. The player is signed in; the test runs the post-authentication step and shows
// the chat screen, which a returning player's skips end on.
class ChatRoadTest : public ::testing::Test {
protected:
    // The order matters: the servers are started and the player is seeded before the base URLs go
    // into the settings, and the settings are complete before the scene loads. The id user-1 is
    // shared by the seeded data and the sign-in, so the signed-in player gets that record.
    ChatRoadTest() : assets(ContentRoot) {
        backend.Start();
        ai.Start();
        backend.SeedInitData("user-1", nlohmann::ordered_json::parse(ReturningPlayer));
        auth.SignIn("user-1", game::aitest::IdTokenFor("user-1"));
        settings.Set("BackendBaseUrl", backend.BaseUrl());
        settings.Set("AiServiceHost", ai.BaseUrl());

        runner.Load([this](engine::scene::Scene& scene, engine::di::SceneContext& context) {
            // Templates are registered first because the UI root and the camera canvas are
            // instantiated by template name further down.
            auto& registry = scene.Templates();
            scene::RegisterUiFrameTemplates(registry);
            scene::RegisterAiNpcChatTemplates(registry);
            scene::RegisterCurrencyOverlayTemplate(registry);
            // The struct carries pointers to the fixture's own members, which therefore must
            // outlive the loaded scene.
            auto& global = testsupport::AddGameInstallers(scene, context,
                                                          {.Settings = &settings,
                                                           .Preferences = &preferences,
                                                           .HttpClient = &http,
                                                           .WebSockets = &webSockets,
                                                           .Assets = &assets,
                                                           .Tweens = &tweens},
                                                          auth, facebook);
            engine::scene::GameObject& installers = global.GetGameObject();

            // The fixture keeps a plain pointer to this scene component so that ShowTheChat can
            // switch screens through it.
            screens = &scene.CreateObject("Screens").AddComponent<game::GameScreenController>();
            global.SetGameScreenController(screens);
            engine::scene::GameObject& uiRoot = scene.Instantiate(scene::UiRootTemplateName);
            engine::scene::GameObject& cameraCanvas = scene.Instantiate(scene::UiCameraCanvasTemplateName);
            auto* uiObjects = uiRoot.GetComponent<game::UiObjectProvider>();
            uiObjects->SetUiObjects({scene::AiNpcChatUiObjectTemplate()});
            uiObjects->AddUiOverlayObject(scene::CurrencyOverlayObjectTemplate());

            engine::scene::GameObject& rig = scene.CreateObject("CameraRig");
            auto& cameras = rig.AddComponent<game::CameraController>();
            // Each camera type gets its own virtual camera, placed as a child of the rig that
            // carries the CameraController.
            for (const auto type : {game::CameraType::Default, game::CameraType::NpcChatView}) {
                engine::scene::GameObject& camera = scene.CreateObject("Camera", &rig);
                camera.AddComponent<engine::camera::VirtualCamera>();
                camera.AddComponent<game::CameraObjectInstance>().SetCameraType(type);
            }
            engine::scene::GameObject& main = scene.CreateObject("Main Camera");
            main.AddComponent<engine::camera::Camera>(true);
            main.AddComponent<engine::camera::CameraBrain>();

            const scene::CompanionSceneObjects companions =
                scene::BuildCompanionObjects(scene, scene::LoadCompanionContent(ContentRoot));
            // The global installer takes scene objects through setters, so this hand-over comes
            // after the objects are built and still inside the load callback.
            global.SetUiObjectProvider(uiObjects);
            global.SetUiObjectRootProvider(uiRoot.GetComponent<game::UiObjectRootProvider>());
            global.SetUiObjectCameraCanvasRootProvider(
                cameraCanvas.GetComponent<game::UiObjectCameraCanvasRootProvider>());
            global.SetCameraController(&cameras);
            global.SetNpcScriptableObjectProvider(companions.NpcScriptableObjectProvider);
            global.SetItemTemplateProvider(
                &installers.AddComponent<game::ItemTemplateScriptableObjectProvider>());
            global.SetAdsSettings(&installers.AddComponent<game::AdsSettings>());
        });
    }

    // Unloading in the destructor body happens while the members are still alive; they are
    // destroyed after it, in reverse order of declaration.
    ~ChatRoadTest() override { runner.Unload(); }

    // Valid between the Load in the constructor and the Unload in the destructor, since it
    // dereferences the runner's container pointer.
    engine::di::Container& Container() { return *runner.GetContainer(); }

    // The post-authentication step, then the chat screen.
    void ShowTheChat() {
        // back() picks the last initializer the container returns, so their order decides which
        // step runs. Its task is run to completion before the screen is asked for.
        engine::Task<void> fetch =
            Container().ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
        testsupport::WaitUntilDone(loop, fetch);
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
        screens->ShowGameScreen(game::GameScreenFactory::Create("AiNpcChatGameScreen"));
    }
    // The chat screen with the companion's greeting typed out.
    void LandInTheChat() {
        ShowTheChat();
        // rfind with position 0 can match at index 0 alone, which makes it a prefix test. The
        // prefix is there from the first typed character, so a second wait, of up to 10 seconds of
        // game time, lets the rest type out before the text is compared.
        ASSERT_TRUE(WaitForReply([&] { return LastBubble().rfind("npc: ", 0) == 0; }));
        ASSERT_TRUE(StepGame([&] { return !IsTyping(); }, 10.0));
        ASSERT_EQ(LastBubble(), "npc: Hi Ana! It's so good to see you. What shall we talk about?");
    }

    // Steps the game until the condition holds, waiting for replies from the network between frames.
    bool WaitForReply(const std::function<bool()>& done) {
        // The condition is tested before each frame, so the loop stops at the first frame that
        // satisfies it. A frame is stepped when posted work has arrived, not while the network is
        // silent, which keeps game time almost still: a test can catch a reply at its first
        // character. If nothing is posted within the wait, the condition gets one last look and
        // decides the result.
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
        // The cast drops the fraction and the 1 makes up for it. FrameSeconds as a float lies just
        // above 1/60, so 10 seconds gives 599.99997, then 599, then 600 frames; 19.5 seconds gives
        // 1170.
        return loop.StepUntil(done, static_cast<int>(seconds / FrameSeconds) + 1, FrameSeconds);
    }

    std::vector<game::AiNpcChatMessageView*> Shown() {
        return chatviewtest::ShownBubbles(ui.Get(ContentPath));
    }
    std::string Line(game::AiNpcChatMessageView* view) { return chatviewtest::BubbleLine(*view); }
    std::string LastBubble() {
        // An empty transcript reads as an empty string, so conditions polled before the first
        // bubble are simply false.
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
        // Reads the game's own copy of the record; the backend's copy is checked separately
        // through InitData.
        return Container()
            .Resolve<game::NpcCollectionDataProvider>()
            ->GetNpcDataById(Bramble)
            .GetExperiencePoints();
    }

    void Say(const std::string& text) {
        ui.Type(InputPath, text);
        ui.Submit(InputPath);
    }

    // Declaration order is construction order: the tweens and the scene take the loop, and the
    // events, the driver and the runner take the scene, so each must come after what it refers to.
    // Destruction runs the other way, which lets the loop outlive its users.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    fixtures::FakeBackendServer backend;
    fixtures::FakeAiServer ai;
    engine::assets::AssetSystem assets;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    engine::net::CurlHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    engine::TweenManager tweens{loop};
    testsupport::FakeOrvellsFirebaseAuth auth;
    sdk::FakeFacebookSdk facebook;
    engine::scene::Scene sceneRoot{loop};
    engine::ui::EventSystem events{sceneRoot};
    engine::testing::UiDriver ui{sceneRoot};
    engine::di::SceneRunner runner{sceneRoot};
    // Null until the load callback in the constructor sets it.
    game::GameScreenController* screens = nullptr;
};

// Follows one message through its visible stages, then through the two records it leaves on the
// backend: the chat log entry and the experience point.
TEST_F(ChatRoadTest, AReturningPlayerTypesHiAndReadsTheReplyTypedOut) {
    LandInTheChat();
    // Both baselines are read after the greeting has finished, so the checks below measure the
    // effect of this message alone.
    const int experienceBefore = ExperiencePoints();
    const std::size_t logsBefore = backend.ChatLog("user-1").size();

    // The stall comes before the message is sent; otherwise the reply could arrive before the dots
    // are seen.
    ai.Stall(fixtures::AiRoute::Chat);
    Say("hi");
    // The test has stepped no frame since the submit, so the first character must show at once.
    EXPECT_EQ(LastBubble(), "user: h");
    ASSERT_TRUE(StepGame([&] { return LastBubble() == "dots"; }, 2.0));
    // The dots are the newest bubble now, which puts the player's message second from the end.
    EXPECT_EQ(Line(Shown()[Shown().size() - 2]), "user: hi");
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 1));

    ai.Release(fixtures::AiRoute::Chat);
    ASSERT_TRUE(WaitForReply([&] { return LastBubble().rfind("npc: ", 0) == 0; }));
    // The wait ended on the first matching frame, so the reply is caught with one character typed.
    EXPECT_EQ(LastBubble(), "npc: Y");
    ASSERT_TRUE(StepGame([&] { return !IsTyping(); }, 10.0));
    EXPECT_EQ(LastBubble(), "npc: You said \"hi\". I love hearing that! Tell me more.");

    // The log entry travels in a request of its own, which may reach the backend after the reply
    // is on screen, so the test waits for it before reading the log.
    ASSERT_TRUE(backend.WaitForRequests("user-chat-message-v2", logsBefore + 1, NetworkWait));
    const auto log = backend.ChatLog("user-1");
    ASSERT_EQ(log.size(), logsBefore + 1);
    EXPECT_EQ(log.back()["NpcId"], Bramble);
    EXPECT_EQ(log.back()["Request"]["message"], "hi");
    EXPECT_EQ(log.back()["Response"]["message"]["content"],
              "You said \"hi\". I love hearing that! Tell me more.");

    EXPECT_EQ(ExperiencePoints(), experienceBefore + 1);
    // The local total has already risen; saving it is another request, so frames are stepped until
    // the backend's copy agrees. From a baseline of 12, both reach 13.
    ASSERT_TRUE(WaitForReply([&] {
        return backend.InitData("user-1")["NpcData"]["Collection"][Bramble]["ExperiencePoints"] ==
               experienceBefore + 1;
    }));
    EXPECT_FALSE(backend.Requests("set-npc-data").empty());
}

// Measures the timeout in game time, then checks that a retry is a fresh exchange added below the
// old one.
TEST_F(ChatRoadTest, AStalledServiceGivesTheTimeOutReplyAfterTwentySecondsAndRetryResends) {
    LandInTheChat();
    ai.Stall(fixtures::AiRoute::Chat);
    Say("are you there?");
    // Makes sure the request has reached the server before the test moves game time on.
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 1));
    // 1170 frames must pass without a reply and the next 60 must bring one, which places the
    // timeout between 19.5 and 20.5 seconds. The route is still stalled at that point, so the text
    // is the game's own.
    EXPECT_FALSE(StepGame([&] { return LastBubble().rfind("npc: ", 0) == 0; }, 19.5));
    ASSERT_TRUE(StepGame([&] { return LastBubble().rfind("npc: ", 0) == 0; }, 1.0));
    ASSERT_TRUE(StepGame([&] { return !IsTyping(); }, 10.0));
    EXPECT_EQ(LastBubble(), "npc: Sorry! Dozed off for a bit. What were you saying?");

    const auto views = Shown();
    // The canned reply is last, so the message it answers is second from the end.
    game::AiNpcChatMessageView* asked = views[views.size() - 2];
    ASSERT_EQ(Line(asked), "user: are you there?");
    ASSERT_TRUE(asked->RetryButton()->GetGameObject().IsActiveInHierarchy());
    // The button belongs to one bubble among several, so its path is derived from the object
    // instead of a constant.
    ui.Click(engine::testing::UiDriver::PathOf(asked->RetryButton()->GetGameObject()));
    EXPECT_FALSE(asked->RetryButton()->GetGameObject().IsActiveInHierarchy());
    ASSERT_TRUE(StepGame([&] { return LastBubble() == "dots"; }, 2.0));
    // The count includes the first, timed-out request, so 2 means the retry has arrived as a new
    // one.
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 2));
    ai.Release(fixtures::AiRoute::Chat);
    ASSERT_TRUE(WaitForReply([&] { return LastBubble() == "npc: G"; }));
    ASSERT_TRUE(StepGame([&] { return !IsTyping(); }, 10.0));

    std::vector<std::string> lines;
    for (auto* view : Shown()) {
        lines.push_back(Line(view));
    }
    // The retry appends a second copy of the question and leaves the first one and its canned
    // reply in place, which makes five lines.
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
    // The greeting is the first held request and this message the second.
    ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::Chat, 2));
    // 21 seconds is enough to carry the message past its twenty-second timeout.
    ASSERT_TRUE(StepGame([&] { return LastBubble().rfind("npc: ", 0) == 0; }, 21.0));

    ASSERT_TRUE(backend.WaitForRequests("user-chat-message-v2", 1, NetworkWait));
    const auto log = backend.ChatLog("user-1");
    // Two requests were held but one entry is logged: the greeting has added none.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.back()["NpcId"], Bramble);
    EXPECT_EQ(log.back()["Request"]["message"], "hello?");
    // The log is const, so nlohmann's operator[] cannot insert a null for an absent key; the field
    // has to be present in the entry.
    EXPECT_TRUE(log.back()["Request"]["conversationId"].is_null());
    EXPECT_EQ(log.back()["Response"]["message"]["content"],
              "Sorry! Dozed off for a bit. What were you saying?");
    EXPECT_TRUE(log.back()["Response"]["conversationId"].is_null()) << "written as null, not refused";
}

} // namespace
