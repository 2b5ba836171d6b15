// The realtime voice client against the loopback fake of the AI character service, over a real websocket.
#include "engine/async/Channel.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/BeastWebSocket.h"
#include "engine/net/CurlHttpClient.h"
#include "game/AiCharacterService/Wispen.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace game {
namespace {

using engine::LogLevel;
using engine::Task;
using engine::net::WebSocketCloseCode;
using fixtures::AiRoute;
using aitest::IdTokenFor;

// Real websockets whose event queues the test can wait on.
class RecordingWebSocketFactory final : public engine::net::IWebSocketFactory {
public:
    std::unique_ptr<engine::net::IWebSocket> Create(const std::string& url,
                                                    const engine::net::WebSocketHeaders& headers) override {
        auto socket = std::make_unique<engine::net::BeastWebSocket>(url, headers);
        // A plain pointer for the test to wait on; the caller owns the socket. It is usable only
        // while that owner keeps the socket, and a further Create replaces it.
        Last = socket.get();
        return socket;
    }
    engine::net::BeastWebSocket* Last = nullptr;
};

class RealtimeServiceTest : public ::testing::Test {
protected:
    // The server has to be started before its base URL is read, which is why Wispen is built here
    // and not as a plain member. With authorization required, the token must name the user that
    // the tests later look for in the upgrade request.
    void SetUp() override {
        _server.Start();
        _server.RequireAuthorization(true);
        _auth.SignIn("user-1", IdTokenFor("user-1"));
        _wispen = std::make_unique<Wispen>(_http, _webSockets, _auth, Constants(_server.BaseUrl()));
    }

    // The token depends only on the user id, so building it again gives the same text that SetUp
    // signed in with.
    void TearDown() override { EXPECT_FALSE(_log->ContainsAnywhere(IdTokenFor("user-1"))); }

    std::shared_ptr<RealtimeHandler> Connect() {
        RealtimeConfig config;
        config.UserId = "user-1";
        // A set temperature, where the tests with the fake socket send null.
        config.Config = RealtimeConfigurationOptions{0.7, TurnDetectionOptions()};
        return _wispen->ConnectRealtime("agent-1", aitest::ChunksOf(_microphone), config);
    }

    // Steps the loop, waiting between frames for the socket's events or posted work, until `done` holds.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before each frame, so one that already holds returns without
        // stepping the loop.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                // Gives up after ten seconds, so a lost event fails the test instead of hanging
                // it.
                return false;
            }
            auto* socket = _webSockets.Last;
            // Events come from a real connection, so the loop pauses briefly for them instead of
            // spinning. If there is no socket or nothing arrived, it waits for posted work, and
            // the frame is stepped in either case.
            if (!socket || !socket->WaitForQueuedEvents(1, 0.005)) {
                _loop.WaitForPostedWork(0.005);
            }
            _loop.Step();
        }
        return true;
    }

    // Wispen is declared after the server, clients and sign-in it uses, so it is destroyed before
    // them. The handlers are locals of the tests and go before the fixture's members, including
    // the microphone channel.
    engine::FrameLoop _loop;
    engine::ScopedLogCapture _log;
    fixtures::FakeAiServer _server;
    engine::net::CurlHttpClient _http;
    RecordingWebSocketFactory _webSockets;
    testsupport::FakeOrvellsFirebaseAuth _auth;
    std::unique_ptr<Wispen> _wispen;
    engine::Channel<std::vector<float>> _microphone;
};

TEST_F(RealtimeServiceTest, AWholeVoiceExchange) {
    // The transcript and the reply are queued before connecting, so the server has both at hand
    // when the completion is requested.
    _server.QueueRealtimeTranscript("Do you like cats?");
    _server.QueueReply("Good question! I do.", "Happy");
    auto handler = Connect();

    bool ready = false;
    bool audioDone = false;
    std::optional<WebSocketCloseCode> closed;
    Task<std::string> transcript;
    std::vector<std::string> heard;
    std::vector<std::string> replies;
    handler->OnConnectionReady().Subscribe([&](RealtimeHandler*, const auto&) { ready = true; });
    handler->OnInputCommit().Subscribe(
        [&](RealtimeHandler*, const Task<std::string>& text) { transcript = text; });
    handler->OnTranscriptReceived().Subscribe(
        [&](RealtimeHandler*, const std::string& text) { heard.push_back(text); });
    handler->OnMessageReceived().Subscribe([&](RealtimeHandler*, const AiNpcChatResponse& response) {
        replies.push_back(response.Message.Content.value_or(""));
    });
    handler->OnAudioResponseDone().Subscribe([&](RealtimeHandler*, const auto&) { audioDone = true; });
    handler->OnConnectionClosed().Subscribe(
        [&](RealtimeHandler*, WebSocketCloseCode code) { closed = code; });

    ASSERT_TRUE(StepUntil([&] { return ready; }));
    _microphone.TryWrite(std::vector<float>(4800, 0.25f));
    // Waits until the server has the configuration and the audio chunk, so the completion request
    // is sure to come after the audio.
    ASSERT_TRUE(_server.WaitForRealtimeFrames(2));
    // The request is sent after a delay, so it goes out while the loop is stepped below. Its task
    // is not awaited, as the answer shows whether it was sent.
    handler->GenerateResponse().Forget();
    // The checks below step no further frames, so they rely on audio_done being the last part of
    // the answer.
    ASSERT_TRUE(StepUntil([&] { return audioDone; }));

    ASSERT_TRUE(transcript.IsCompletedSuccessfully());
    EXPECT_EQ(transcript.Result(), "Do you like cats?");
    EXPECT_EQ(heard, std::vector<std::string>{"Do you like cats?"});
    EXPECT_EQ(replies, std::vector<std::string>{"Good question! I do."});

    std::string text;
    std::string piece;
    while (handler->ResponseTextStream().TryRead(piece)) {
        text += piece;
    }
    // The pieces join up to the reply's text, closed by the NUL string that marks its end. How the
    // server splits the text does not matter here.
    EXPECT_EQ(text, std::string("Good question! I do.") + std::string(1, '\0'));

    AiNpcChatResponse message;
    ASSERT_TRUE(handler->ResponseMessageStream().TryRead(message));
    EXPECT_EQ(message.Variables.at("npc_emotion").Value, "Happy");
    EXPECT_FALSE(message.ConversationId.value_or("").empty());

    std::shared_ptr<engine::AudioClip> clip;
    // Clip lengths are summed, so the check does not depend on how many clips the audio was split
    // into.
    double seconds = 0;
    while (handler->ResponseAudioStream().TryRead(clip)) {
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 24000);
        seconds += clip->Length();
    }
    EXPECT_NEAR(seconds, 1.2, 1e-9); // 0.3 s for each of four words

    handler->Disconnect();
    // A real close takes an exchange with the server, so the loop must be stepped until the event
    // arrives.
    ASSERT_TRUE(StepUntil([&] { return closed.has_value(); }));
    EXPECT_EQ(*closed, WebSocketCloseCode::Normal);
    // The cut-off word matches both Closing and Closed, because either state may be current when
    // the update loop ends.
    EXPECT_TRUE(_log->Contains(LogLevel::Information, "Update loop ended. The websocket state is: Clos"));
    EXPECT_EQ(_log->Count(LogLevel::Error), 0u);

    std::vector<std::string> types;
    for (const auto& frame : _server.RealtimeFramesReceived()) {
        types.push_back(frame.Type);
    }
    // The server's own record of the frames: one of each type, in this order, with the audio
    // before the completion request.
    EXPECT_EQ(types,
              (std::vector<std::string>{"realtime_configuration", "audio_unencoded", "generate_completion"}));
    auto upgrades = _server.Requests(AiRoute::Realtime);
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0].AgentId, "agent-1");
    // The user id comes from the token, which shows that the Authorization header reached the
    // server.
    EXPECT_EQ(upgrades[0].TokenUserId, "user-1");
}

TEST_F(RealtimeServiceTest, ServiceErrorsAreLoggedAndTheConversationGoesOn) {
    // Set up before connecting, so that the first completion request is the one that fails.
    _server.FailNextRealtimeCompletion("Input audio buffer is empty");
    auto handler = Connect();
    bool ready = false;
    handler->OnConnectionReady().Subscribe([&](RealtimeHandler*, const auto&) { ready = true; });
    ASSERT_TRUE(StepUntil([&] { return ready; }));
    handler->GenerateResponse().Forget();
    // The failure arrives as an error frame and shows up only in the log, so the log is what this
    // waits on.
    ASSERT_TRUE(StepUntil([&] { return _log->Contains(LogLevel::Error, "Input audio buffer is empty"); }));
    EXPECT_TRUE(_log->Contains(LogLevel::Error, "Error: {\n  \"type\": \"error\""));
    // An error reported by the service must not close the connection, unlike a failure of the
    // socket.
    EXPECT_EQ(handler->State(), engine::net::WebSocketState::Open);
    handler->Disconnect();
    ASSERT_TRUE(StepUntil([&] { return handler->State() == engine::net::WebSocketState::Closed; }));
}

} // namespace
} // namespace game
