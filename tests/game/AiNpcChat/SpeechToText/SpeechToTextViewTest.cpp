#include "game/AiNpcChat/SpeechToText/SpeechToTextView.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/BeastWebSocket.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventTrigger.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"
#include "game/Tamsel/DefaultMicrophoneController.h"
#include "game/UIControl/UiObjectView.h"
#include "scene/AiNpcChat/LiveTalkTemplates.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/support/FakeMicrophone.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

using game::SpeechToTextView;

constexpr const char* HoldPath = "LiveTalkView/View/HoldButton";
constexpr const char* SubtitlePath = "LiveTalkView/View/NpcResponse";

// The live-talk view built from its template, over the fake microphone.
class LiveTalkTest : public ::testing::Test {
protected:
    LiveTalkTest() {
        container.Bind<game::MicrophoneHelper>().FromInstance(&helper);
        container.Bind<engine::IPreferences>().FromInstance(&preferences);
        container.Bind<engine::TweenManager>().FromInstance(&tweens);
        container.SetScene(&scene);
        container.Run();
        scene::RegisterLiveTalkTemplates(scene.Templates());
        // The microphone hears `level` all the time, as much as a frame lasts.
        loop.AddHook(engine::FramePhase::Input, [this] {
            if (speaking) {
                microphone.Speak(400, level);
            }
        });
    }

    void Open() {
        root = &container.InstantiateTemplate(scene::LiveTalkViewTemplateName);
        view = root->GetComponent<SpeechToTextView>();
    }
    void Press() { ui.GetComponent<engine::ui::EventTrigger>(HoldPath).OnPointerDown({}); }
    void Release() { ui.GetComponent<engine::ui::EventTrigger>(HoldPath).OnPointerUp({}); }
    std::string ButtonText() {
        return ui.Get(HoldPath).FindChild("Label")->GetComponent<engine::ui::Label>()->GetText();
    }
    engine::ui::Label& Subtitle() { return ui.GetComponent<engine::ui::Label>(SubtitlePath); }
    bool SubtitleShown() { return ui.Get(SubtitlePath).IsActiveSelf(); }

    engine::FrameLoop loop;
    engine::ScopedLogCapture log;
    engine::platform::Platform platform;
    engine::TweenManager tweens{loop};
    testsupport::FakeMicrophone microphone;
    engine::MemoryPreferences preferences;
    engine::scene::Scene scene{loop};
    game::MicrophoneHelper helper{&scene};
    engine::di::Container container{&loop};
    engine::testing::UiDriver ui{scene};
    engine::scene::GameObject* root = nullptr;
    SpeechToTextView* view = nullptr;
    bool speaking = true;
    float level = 0.005f;
};

TEST_F(LiveTalkTest, AFirstShowingStoresTheDefaultThresholdAndALaterOneReadsIt) {
    Open();
    EXPECT_TRUE(preferences.HasKey("voicethreshold"));
    EXPECT_EQ(preferences.GetFloat("voicethreshold", 0), 0.01f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Information, "VoiceThreshold: 0.01"));

    root->SetActive(false);
    preferences.SetFloat("voicethreshold", 0.2f);
    root->SetActive(true);
    EXPECT_EQ(view->TalkingThreshold(), 0.2f);
    EXPECT_FALSE(SubtitleShown());
    EXPECT_EQ(ButtonText(), "Hold To Talk");
}

TEST_F(LiveTalkTest, HoldingRecordsOneSecondChunksAndAPeakAtTheThresholdIsNotTalking) {
    Open();
    level = 0.01f;
    Press();
    EXPECT_EQ(ButtonText(), "Listening...");
    Press(); // a press while the send runs does nothing
    loop.StepSeconds(1.05);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Information, "Audio Level: 0.01"));
    EXPECT_FALSE(view->IsUserTalking());
    level = 0.02f;
    loop.StepSeconds(1.05);
    EXPECT_TRUE(view->IsUserTalking());
    Release();
    loop.StepSeconds(1.1);
    EXPECT_EQ(ButtonText(), "Hold To Talk");
    EXPECT_FALSE(view->IsRecordingMicrophone());
    EXPECT_TRUE(log->Messages(engine::LogLevel::Exception).empty());
}

TEST_F(LiveTalkTest, AChunkWithoutSamplesEndsTheSendWithTheFailureLogged) {
    Open();
    speaking = false;
    Press();
    loop.StepSeconds(1.1);
    EXPECT_EQ(ButtonText(), "Hold To Talk");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "An audio chunk without samples has no peak"));
}

TEST_F(LiveTalkTest, WithoutPermissionTheSendFailsAndTheButtonComesBack) {
    microphone.RequirePermission();
    Open();
    Press();
    EXPECT_EQ(ButtonText(), "Hold To Talk");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "Microphone permission not granted"));
    EXPECT_FALSE(microphone.Device->IsCapturing());
}

// A client over scripted websockets: the replies' text is written by the test.
class LiveTalkPagesTest : public LiveTalkTest {
protected:
    LiveTalkPagesTest() {
        auth.SignIn("user-1", "token-1");
        Open();
        handler = wispen.ConnectRealtime("agent-1", view->GetInputAudioStream(), game::RealtimeConfig());
        socket = webSockets.Last();
        socket->SetCompleteSendsImmediately(true);
        socket->CompleteConnect();
        view->SetRealtimeHandler(handler);
        loop.StepFrames(2);
    }
    ~LiveTalkPagesTest() override {
        root->SetActive(false); // disconnects
        loop.StepFrames(4);
    }

    std::vector<std::string> SentTypes() const {
        std::vector<std::string> types;
        for (const std::string& frame : socket->SentFrames()) {
            types.push_back(engine::json::Json::parse(frame).value("type", ""));
        }
        return types;
    }

    engine::net::FakeHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    testsupport::FakeOrvellsFirebaseAuth auth;
    game::Wispen wispen{http, webSockets, auth, game::Constants("ai.example.test")};
    std::shared_ptr<game::RealtimeHandler> handler;
    engine::net::FakeWebSocket* socket = nullptr;
};

TEST_F(LiveTalkPagesTest, APieceThatWouldOverflowAPageStartsTheNextOne) {
    view->SetMaxDisplayedCharacters(10);
    handler->ResponseTextStream().TryWrite("Hello ");
    handler->ResponseTextStream().TryWrite("there!");
    handler->ResponseTextStream().TryWrite(std::string(game::RealtimeHandler::EndMarker));
    engine::Task<void> display = view->SetupAndDisplayMessageAsync();
    EXPECT_TRUE(SubtitleShown());
    EXPECT_EQ(Subtitle().GetText(), "Hello -");
    EXPECT_EQ(Subtitle().GetColor().a, 0.0f); // fading in
    loop.StepSeconds(0.6);
    EXPECT_EQ(Subtitle().GetColor().a, 1.0f);
    loop.StepSeconds(4.6);
    EXPECT_EQ(Subtitle().GetText(), "there!" + std::string(game::RealtimeHandler::EndMarker));
    loop.StepSeconds(5.2);
    EXPECT_TRUE(display.IsCompletedSuccessfully());
    EXPECT_FALSE(SubtitleShown());
}

TEST_F(LiveTalkPagesTest, ANewerReplyCutsTheLastPageShortAndKeepsItsOwnText) {
    const std::string end(game::RealtimeHandler::EndMarker);
    handler->ResponseTextStream().TryWrite("First reply");
    handler->ResponseTextStream().TryWrite(end);
    view->SetupAndDisplayMessageAsync().Forget();
    loop.StepSeconds(1.0);
    EXPECT_EQ(Subtitle().GetText(), "First reply" + end);

    handler->ResponseTextStream().TryWrite("Second");
    handler->ResponseTextStream().TryWrite(end);
    engine::Task<void> second = view->SetupAndDisplayMessageAsync();
    loop.StepSeconds(0.6);
    EXPECT_EQ(Subtitle().GetText(), "Second" + end);
    EXPECT_TRUE(SubtitleShown());
    loop.StepSeconds(5.2);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(log->Contains(engine::LogLevel::Information, "Did not finish flushing response text"));
}

TEST_F(LiveTalkPagesTest, ReleasingAsksForAReplyAndThreeHundredChunksEndTheSend) {
    socket->PushMessage(R"({"type":"ready"})");
    loop.StepFrames(2);
    Press();
    loop.StepSeconds(2.1);
    Release();
    loop.StepSeconds(1.6); // the chunk ends, then the reply is asked for after 0.4 s
    EXPECT_THAT(SentTypes(), ElementsAre("realtime_configuration", "audio_unencoded", "audio_unencoded",
                                         "audio_unencoded", "generate_completion"));

    Press(); // never let go
    for (int second = 0; second < game::SpeechToTextView::MaxChunks + 2; ++second) {
        loop.StepSeconds(1.0, 0.25f);
    }
    EXPECT_FALSE(view->IsRecordingMicrophone());
    const std::vector<std::string> sent = SentTypes();
    EXPECT_EQ(sent.back(), "generate_completion");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "audio_unencoded"), 3 + 300);
}

// The view with the realtime client against the loopback AI character service over a real websocket.
class LiveTalkServiceTest : public LiveTalkTest {
protected:
    LiveTalkServiceTest() {
        server.Start();
        server.RequireAuthorization(true);
        auth.SignIn("user-1", game::aitest::IdTokenFor("user-1"));
        wispen = std::make_unique<game::Wispen>(http, webSockets, auth, game::Constants(server.BaseUrl()));
    }
    ~LiveTalkServiceTest() override {
        if (root) {
            root->SetActive(false);
            StepUntil([&] { return !handler || handler->State() == engine::net::WebSocketState::Closed; });
        }
    }

    class RecordingWebSocketFactory final : public engine::net::IWebSocketFactory {
    public:
        std::unique_ptr<engine::net::IWebSocket>
        Create(const std::string& url, const engine::net::WebSocketHeaders& headers) override {
            auto socket = std::make_unique<engine::net::BeastWebSocket>(url, headers);
            Last = socket.get();
            return socket;
        }
        engine::net::BeastWebSocket* Last = nullptr;
    };

    // Steps the loop, waiting between frames for the socket's events, until `done` holds.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            if (!webSockets.Last || !webSockets.Last->WaitForQueuedEvents(1, 0.002)) {
                loop.WaitForPostedWork(0.002);
            }
            loop.Step();
        }
        return true;
    }

    fixtures::FakeAiServer server;
    engine::net::FakeHttpClient http;
    RecordingWebSocketFactory webSockets;
    testsupport::FakeOrvellsFirebaseAuth auth;
    std::unique_ptr<game::Wispen> wispen;
    std::shared_ptr<game::RealtimeHandler> handler;
};

TEST_F(LiveTalkServiceTest, ChunksReachTheServiceAndTalkingOverTheReplyInterruptsIt) {
    Open();
    game::RealtimeConfig config;
    config.UserId = "user-1";
    config.Config = game::RealtimeConfigurationOptions{std::nullopt, game::TurnDetectionOptions()};
    handler = wispen->ConnectRealtime("agent-1", view->GetInputAudioStream(), config);
    view->SetRealtimeHandler(handler);
    bool ready = false;
    handler->OnConnectionReady().Subscribe([&](game::RealtimeHandler*, const auto&) { ready = true; });
    ASSERT_TRUE(StepUntil([&] { return ready; }));

    server.QueueReply("One two three four five six seven eight nine ten eleven twelve");
    Press();
    ASSERT_TRUE(StepUntil([&] { return log->Contains(engine::LogLevel::Information, "Sent audio chunk"); }));
    Release();
    engine::audio::AudioSource& source = *root->GetComponent<engine::audio::AudioSource>();
    ASSERT_TRUE(
        StepUntil([&] { return source.IsPlaying() && SubtitleShown() && !Subtitle().GetText().empty(); }));
    const auto frames = server.RealtimeFramesReceived();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0].Type, "realtime_configuration");
    EXPECT_EQ(frames[1].Type, "audio_unencoded");
    EXPECT_EQ(engine::json::Json::parse(frames[1].Text)["audio"].size(), 24000u); // one second at 24000 Hz
    EXPECT_EQ(frames.back().Type, "generate_completion");
    EXPECT_EQ(server.Memories("agent-1", "user-1").size(), 0u);

    // The player talks over the reply: at the end of that chunk the reply stops.
    level = 0.5f;
    Press();
    ASSERT_TRUE(StepUntil([&] { return log->Contains(engine::LogLevel::Information, "Interrupt"); }));
    EXPECT_FALSE(source.IsPlaying());
    Release();
    loop.StepFrames(2);
    EXPECT_FALSE(source.IsPlaying()); // the clips that were still to come are dropped
    ASSERT_TRUE(StepUntil([&] { return !SubtitleShown(); }));
    EXPECT_FALSE(log->Contains(engine::LogLevel::Information, "Did not finish flushing response text"));
}

} // namespace
