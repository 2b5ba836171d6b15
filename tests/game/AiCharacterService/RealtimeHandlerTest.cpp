/*
 * Checks the realtime handler against a fake websocket, without a network. The fixture connects
 * through Wispen; tests then push server frames into the fake socket, step the frame loop so that
 * the handler takes them, and look at the sent frames, the raised events, the response channels
 * and the captured log. Microphone chunks go out within the write itself, while received frames
 * wait for the loop, so a test must step between pushing a frame and checking its effect. The
 * audio tests at the end call the static conversion functions without a socket.
 */
#include "game/AiCharacterService/Handlers/RealtimeHandler.h"

#include "engine/async/Channel.h"
#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "game/AiCharacterService/Wispen.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

using engine::LogLevel;
using engine::Task;
using engine::net::FakeWebSocket;
using engine::net::WebSocketCloseCode;
using engine::net::WebSocketState;

// A complete reply with one variable; the tests expect it on the message stream and also as an end
// marker on the text stream.
constexpr const char* Reply =
    R"({"type":"chat_response","conversationId":"c-1","message":{"role":"assistant","content":"Good question!"},)"
    R"("variables":{"npc_emotion":{"name":"npc_emotion","type":"string","value":"Happy","defaultValue":null}}})";

// Everything a channel holds now, leaving it empty.
template <class T> std::vector<T> Drain(engine::Channel<T>& channel) {
    std::vector<T> items;
    T item;
    while (channel.TryRead(item)) {
        // The moved-from item is reused, which is fine because the next successful TryRead assigns
        // it again.
        items.push_back(std::move(item));
    }
    return items;
}

class RealtimeHandlerTest : public ::testing::Test {
protected:
    // Every fixture test starts signed in, so the upgrade request carries this token unless the
    // test signs out first.
    void SetUp() override { _auth.SignIn("user-1", "id-token-realtime"); }

    // Runs after each test, so no path through the handler may write the token to the log at any
    // level.
    void TearDown() override { EXPECT_FALSE(_log->ContainsAnywhere("id-token-realtime")); }

    RealtimeHandler::AudioStream Microphone() { return aitest::ChunksOf(_microphone); }

    RealtimeConfig Config() {
        RealtimeConfig config;
        config.UserId = "user-1";
        // The missing temperature goes out as an explicit null in the configuration frame, next to
        // the default turn detection.
        config.Config = RealtimeConfigurationOptions{std::nullopt, TurnDetectionOptions()};
        return config;
    }

    // Connects and opens the socket; returns after the configuration went out.
    FakeWebSocket& Open() {
        _handler = _wispen.ConnectRealtime("agent-1", Microphone(), Config());
        // The factory has a last socket only once ConnectRealtime has asked for one, so this must
        // follow the call above.
        FakeWebSocket& socket = *_webSockets.Last();
        // Set before the connect completes, because the handler sends its configuration once the
        // socket is open and that send has to finish.
        socket.SetCompleteSendsImmediately(true);
        socket.CompleteConnect();
        Dispatch();
        return socket;
    }

    // The handler delivers queued frames every second frame.
    void Dispatch() { _loop.StepFrames(2); }

    // Pushes all frames before stepping, so they reach the handler as one batch. Tests that need
    // separate batches call this more than once.
    void Receive(FakeWebSocket& socket, std::initializer_list<std::string> frames) {
        for (const auto& frame : frames) {
            socket.PushMessage(frame);
        }
        Dispatch();
    }

    std::size_t ErrorCount(std::string_view fragment) const {
        std::size_t count = 0;
        for (const auto& message : _log->Messages(LogLevel::Error)) {
            // A message counts once, however often it holds the fragment.
            count += message.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order, so the handler goes first, before the microphone
    // channel its stream refers to and before the loop. The fakes stand above _wispen because its
    // initializer takes them.
    engine::FrameLoop _loop;
    engine::ScopedLogCapture _log;
    engine::net::FakeHttpClient _http;
    engine::net::FakeWebSocketFactory _webSockets;
    testsupport::FakeOrvellsFirebaseAuth _auth;
    Wispen _wispen{_http, _webSockets, _auth, Constants("ai.example.test")};
    engine::Channel<std::vector<float>> _microphone;
    std::shared_ptr<RealtimeHandler> _handler;
};

TEST_F(RealtimeHandlerTest, AWholeExchange) {
    _handler = _wispen.ConnectRealtime("agent 1", Microphone(), Config());
    FakeWebSocket& socket = *_webSockets.Last();
    // The space in the agent id is percent-encoded, and a bare host name gets the wss scheme.
    EXPECT_EQ(socket.Url(), "wss://ai.example.test/chat/realtime/agent%201");
    EXPECT_EQ(socket.Headers(),
              (engine::net::WebSocketHeaders{{"Authorization", "Bearer id-token-realtime"}}));
    EXPECT_TRUE(socket.IsConnectCalled());
    // The handler is returned before the connection is up, which leaves time to subscribe below
    // without missing the opened event.
    EXPECT_EQ(_handler->State(), WebSocketState::Connecting);

    std::vector<std::string> events;
    _handler->OnConnectionOpened().Subscribe(
        [&](RealtimeHandler*, const auto&) { events.push_back("opened"); });
    _handler->OnConnectionReady().Subscribe(
        [&](RealtimeHandler*, const auto&) { events.push_back("ready"); });
    Task<std::string> transcript;
    // The commit event hands out a task rather than text, as the transcript arrives in a later
    // frame. The copy kept here shares its result and is checked once the batch has been
    // delivered.
    _handler->OnInputCommit().Subscribe([&](RealtimeHandler*, const Task<std::string>& text) {
        events.push_back("commit");
        transcript = text;
    });
    _handler->OnTranscriptReceived().Subscribe(
        [&](RealtimeHandler*, const std::string& text) { events.push_back("transcript " + text); });
    _handler->OnMessageReceived().Subscribe([&](RealtimeHandler*, const AiNpcChatResponse& response) {
        events.push_back("message " + response.Message.Content.value_or(""));
    });
    _handler->OnAudioResponseDone().Subscribe(
        [&](RealtimeHandler*, const auto&) { events.push_back("audio done"); });
    _handler->OnConnectionClosed().Subscribe([&](RealtimeHandler*, WebSocketCloseCode code) {
        events.push_back("closed " + std::to_string(static_cast<int>(code)));
    });

    // Up to here the socket was held in the connecting state; now the open event and the
    // configuration can go through.
    socket.SetCompleteSendsImmediately(true);
    socket.CompleteConnect();
    Dispatch();
    ASSERT_EQ(socket.SentFrames().size(), 1u);
    // Compared as exact text, so field order counts, and unset values must be written as null
    // rather than left out.
    EXPECT_EQ(socket.SentFrames()[0],
              R"({"type":"realtime_configuration","conversationId":null,"userId":"user-1",)"
              R"("initialPrompt":null,"config":{"temperature":null,"turn_detection":)"
              R"({"type":"server_vad","threshold":0.5,"prefix_padding_ms":500,)"
              R"("silence_duration_ms":100}}})");

    Receive(socket, {R"({"type":"ready"})"});
    // Nothing steps the loop between these writes and the check: each write resumes the waiting
    // stream and sends its chunk at once. The configuration plus two chunks makes three frames.
    _microphone.TryWrite({0.25f, -0.5f});
    _microphone.TryWrite({1.0f});
    ASSERT_EQ(socket.SentFrames().size(), 3u);
    EXPECT_EQ(socket.SentFrames()[1], R"({"type":"audio_unencoded","audio":[0.25,-0.5]})");
    EXPECT_EQ(socket.SentFrames()[2], R"({"type":"audio_unencoded","audio":[1.0]})");

    auto generate = _handler->GenerateResponse();
    // GenerateResponse waits before it sends. Nothing has gone out after 0.35 s, and the frame is
    // there after 0.45 s, so the delay lies between the two.
    _loop.StepSeconds(0.35);
    EXPECT_EQ(socket.SentFrames().size(), 3u);
    _loop.StepSeconds(0.1);
    ASSERT_TRUE(generate.IsCompletedSuccessfully());
    EXPECT_EQ(socket.SentFrames().back(), R"({"type":"generate_completion"})");

    // One batch with a whole answer. Text and audio chunks are interleaved, the empty text chunk
    // must add nothing, and audio comes both as base64 and as a plain array of numbers.
    Receive(socket,
            {R"({"type":"generating_completion"})", R"({"type":"input_transcript","message":"Do you?"})",
             R"({"type":"response_transcript_chunk","message":"Good "})",
             R"({"type":"response_transcript_chunk","message":""})", R"({"type":"audio","audio":"AEAAgA=="})",
             R"({"type":"response_transcript_chunk","message":"question!"})",
             R"({"type":"audio_unencoded","audio":[0.125,-0.25,0.5]})", Reply, R"({"type":"audio_done"})"});
    ASSERT_TRUE(transcript.IsCompletedSuccessfully());
    EXPECT_EQ(transcript.Result(), "Do you?");
    // The single NUL string comes from the chat_response frame and marks the end of the reply's
    // text. Readers of the stream can use it to tell one reply from the next.
    EXPECT_EQ(Drain(_handler->ResponseTextStream()),
              (std::vector<std::string>{"Good ", "question!", std::string(1, '\0')}));
    auto messages = Drain(_handler->ResponseMessageStream());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].ConversationId, "c-1");
    EXPECT_EQ(messages[0].Variables.at("npc_emotion").Value, "Happy");
    // Each audio frame becomes one clip of its own. The base64 frame holds two samples, the
    // unencoded one three.
    auto clips = Drain(_handler->ResponseAudioStream());
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Data(), (std::vector<float>{0.5f, -1.0f}));
    EXPECT_EQ(clips[1]->Data(), (std::vector<float>{0.125f, -0.25f, 0.5f}));
    for (const auto& clip : clips) {
        EXPECT_EQ(clip->Name(), "ResponseAudio");
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 24000);
    }

    // Disconnect acts within the call: the state changes and the three response streams are
    // completed before any frame is stepped.
    _handler->Disconnect();
    EXPECT_EQ(_handler->State(), WebSocketState::Closing);
    EXPECT_TRUE(socket.IsCloseCalled());
    EXPECT_TRUE(_handler->ResponseTextStream().IsCompleted());
    EXPECT_TRUE(_handler->ResponseAudioStream().IsCompleted());
    EXPECT_TRUE(_handler->ResponseMessageStream().IsCompleted());
    _microphone.TryWrite({0.5f});
    // The count stays at four, made up of the configuration, two audio chunks and the completion
    // request. The chunk written after the disconnect is not sent.
    EXPECT_EQ(socket.SentFrames().size(), 4u);
    Dispatch();
    // The update loop notices the change of state on its next turn. The socket has not finished
    // closing by then, so the message says Closing.
    EXPECT_TRUE(_log->Contains(LogLevel::Information, "Update loop ended. The websocket state is: Closing"));
    socket.CompleteClose();
    EXPECT_EQ(_handler->State(), WebSocketState::Closed);

    // The single commit belongs to the generating_completion frame; calling GenerateResponse
    // raised none. The close event came from CompleteClose, with no step after it.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "ready", "commit", "transcript Do you?",
                                                "message Good question!", "audio done", "closed 1000"}));
    EXPECT_TRUE(_log->Contains(LogLevel::Information, "Starting audio queue"));
    EXPECT_EQ(_log->Count(LogLevel::Error), 0u);
}

TEST_F(RealtimeHandlerTest, FramesAreDeliveredEverySecondFrameInArrivalOrder) {
    FakeWebSocket& socket = Open();
    int done = 0;
    _handler->OnAudioResponseDone().Subscribe([&](RealtimeHandler*, const auto&) { ++done; });
    // Open stepped two frames, so the next delivery is due on the second step from here.
    socket.PushMessage(R"({"type":"response_transcript_chunk","message":"a"})");
    socket.PushMessage(R"({"type":"audio_done"})");
    // The first step falls between deliveries and must leave both frames queued.
    _loop.Step();
    EXPECT_EQ(done, 0);
    _loop.Step();
    EXPECT_EQ(done, 1);
    // Only the chunk is here: audio_done adds no end marker, as that comes with a chat_response.
    EXPECT_EQ(Drain(_handler->ResponseTextStream()), std::vector<std::string>{"a"});
}

TEST_F(RealtimeHandlerTest, AFailingFrameDoesNotLoseTheRestOfItsBatchOrTheReply) {
    FakeWebSocket& socket = Open();
    // The throw happens inside event delivery, so this tests that a bad subscriber costs neither
    // the reply nor the frames behind it.
    _handler->OnMessageReceived().Subscribe(
        [](RealtimeHandler*, const AiNpcChatResponse&) { throw std::runtime_error("subscriber broke"); });
    // Eight of the nine frames fail, each for its own reason: the throwing subscriber, text that
    // is not JSON, JSON that is not an object, a transcript without a commit, audio with an odd
    // number of bytes, empty audio, invalid base64, and a reply without a message. Only the last
    // frame succeeds.
    Receive(socket, {
                        Reply,
                        "not json",
                        "[1,2]",
                        R"({"type":"input_transcript","message":"nobody committed"})",
                        R"({"type":"audio","audio":"AIAB"})",
                        R"({"type":"audio","audio":""})",
                        R"({"type":"audio","audio":"***"})",
                        R"({"type":"chat_response","conversationId":"c-1"})",
                        R"({"type":"response_transcript_chunk","message":"still here"})",
                    });
    EXPECT_EQ(ErrorCount("Error in update loop: "), 8u);
    EXPECT_TRUE(_log->Contains(LogLevel::Error, "Error in update loop: subscriber broke"));
    // The first reply is kept although its subscriber threw; the reply without a message adds
    // nothing.
    EXPECT_EQ(Drain(_handler->ResponseMessageStream()).size(), 1u);
    // The marker belongs to the first reply, and the chunk at the end of the batch still follows
    // it.
    EXPECT_EQ(Drain(_handler->ResponseTextStream()),
              (std::vector<std::string>{std::string(1, '\0'), "still here"}));
    EXPECT_TRUE(Drain(_handler->ResponseAudioStream()).empty());
    EXPECT_EQ(_handler->State(), WebSocketState::Open);
}

TEST_F(RealtimeHandlerTest, ARepeatedReadyStartsNoSecondStream) {
    FakeWebSocket& socket = Open();
    // Repeats within one batch and in a later batch are both covered, since a second start could
    // slip in either way.
    Receive(socket, {R"({"type":"ready"})", R"({"type":"ready"})"});
    Receive(socket, {R"({"type":"ready"})"});
    _microphone.TryWrite({0.5f});
    // The configuration and one audio frame: the chunk is sent once.
    EXPECT_EQ(socket.SentFrames().size(), 2u);
    std::size_t starts = 0;
    for (const auto& message : _log->Messages(LogLevel::Information)) {
        // Matches the whole message, so the count shows exactly one start of the audio queue.
        starts += message == "Starting audio queue" ? 1 : 0;
    }
    EXPECT_EQ(starts, 1u);
    EXPECT_EQ(_log->Count(LogLevel::Error), 0u);
}

TEST_F(RealtimeHandlerTest, TranscriptsCompleteOldestFirstAndAnEmptyOneCancels) {
    FakeWebSocket& socket = Open();
    std::vector<Task<std::string>> commits;
    std::vector<std::string> received;
    _handler->OnInputCommit().Subscribe(
        [&](RealtimeHandler*, const Task<std::string>& text) { commits.push_back(text); });
    _handler->OnTranscriptReceived().Subscribe(
        [&](RealtimeHandler*, const std::string& text) { received.push_back(text); });
    // Three commits wait at the same time. The three transcripts are matched to them in order, so
    // "first" goes to commit 0, the empty text to commit 1 and the frame without any text to
    // commit 2.
    Receive(socket,
            {R"({"type":"generating_completion"})", R"({"type":"generating_completion"})",
             R"({"type":"generating_completion"})", R"({"type":"input_transcript","message":"first"})",
             R"({"type":"input_transcript","message":""})", R"({"type":"input_transcript"})"});
    ASSERT_EQ(commits.size(), 3u);
    EXPECT_EQ(commits[0].Result(), "first");
    EXPECT_TRUE(commits[1].IsCanceled());
    EXPECT_TRUE(commits[2].IsCanceled());
    // A cancelled transcript raises no received event.
    EXPECT_EQ(received, std::vector<std::string>{"first"});
}

TEST_F(RealtimeHandlerTest, UntypedErrorAndUnknownFrames) {
    FakeWebSocket& socket = Open();
    Receive(socket,
            {R"({"message":"no type"})", R"({"type":"error","message":"Input audio buffer is empty"})",
             R"({"type":"something_new","x":1})"});
    // The whole error list is compared, which also proves that the unknown frame type logs no
    // error. Frames are logged as JSON indented by two spaces, not as the raw text received.
    EXPECT_EQ(_log->Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Failed to parse message: {\n  \"message\": \"no type\"\n}",
                  "Error: {\n  \"type\": \"error\",\n  \"message\": \"Input audio buffer is empty\"\n}"}));
    EXPECT_EQ(_handler->State(), WebSocketState::Open);
}

TEST_F(RealtimeHandlerTest, DisconnectWhileConnectingDoesNothing) {
    _handler = _wispen.ConnectRealtime("agent-1", Microphone(), Config());
    FakeWebSocket& socket = *_webSockets.Last();
    // Disconnect has an effect only once the socket is open. Here it neither closes the socket nor
    // completes the streams, and the connection below goes on to send its configuration as usual.
    _handler->Disconnect();
    EXPECT_FALSE(socket.IsCloseCalled());
    EXPECT_FALSE(_handler->ResponseTextStream().IsCompleted());
    socket.SetCompleteSendsImmediately(true);
    socket.CompleteConnect();
    Dispatch();
    ASSERT_EQ(socket.SentFrames().size(), 1u);
    EXPECT_NE(socket.SentFrames()[0].find("realtime_configuration"), std::string::npos);
}

TEST_F(RealtimeHandlerTest, DisconnectCancelsPendingTranscriptsAndEndsReadersAfterTheirItems) {
    FakeWebSocket& socket = Open();
    Task<std::string> transcript;
    _handler->OnInputCommit().Subscribe(
        [&](RealtimeHandler*, const Task<std::string>& text) { transcript = text; });
    Receive(socket,
            {R"({"type":"generating_completion"})", R"({"type":"response_transcript_chunk","message":"a"})"});
    // Collects text until the channel closes. Closing is reported as an exception, so the catch is
    // the normal way out of the loop and the pieces read so far are returned.
    auto read = [](RealtimeHandler& handler) -> Task<std::vector<std::string>> {
        std::vector<std::string> pieces;
        try {
            while (true) {
                pieces.push_back(co_await handler.ResponseTextStream().ReadAsync());
            }
        } catch (const engine::ChannelClosedException&) {
        }
        co_return pieces;
    };
    auto reader = read(*_handler);
    // No audio has arrived, so this read is still pending when the handler disconnects.
    auto audioReader = _handler->ResponseAudioStream().ReadAsync();
    // The reader has already taken "a" and now waits for a next piece.
    EXPECT_FALSE(reader.IsCompleted());
    _handler->Disconnect();
    EXPECT_TRUE(transcript.IsCanceled());
    // Completing the channel resumes the waiting reader inside Disconnect, without a step of the
    // loop.
    ASSERT_TRUE(reader.IsCompleted());
    EXPECT_EQ(reader.Result(), std::vector<std::string>{"a"});
    EXPECT_THROW(audioReader.Result(), engine::ChannelClosedException);
    // Frames after the disconnect are dropped; the close is still raised.
    bool closed = false;
    // Subscribing after Disconnect is still in time, because the close is raised only when the
    // socket finishes closing.
    _handler->OnConnectionClosed().Subscribe([&](RealtimeHandler*, WebSocketCloseCode) { closed = true; });
    socket.PushMessage(R"({"type":"generating_completion"})");
    socket.CompleteClose();
    Dispatch();
    EXPECT_TRUE(closed);
    // The close completed before the loop's next turn, so the message says Closed here rather than
    // Closing.
    EXPECT_TRUE(_log->Contains(LogLevel::Information, "Update loop ended. The websocket state is: Closed"));
}

TEST_F(RealtimeHandlerTest, TheEndOfTheInputStreamDisconnects) {
    FakeWebSocket& socket = Open();
    Receive(socket, {R"({"type":"ready"})"});
    _microphone.TryWrite({0.5f});
    // Completing the channel ends the pump and with it the input stream. The handler then logs the
    // warning and closes the socket at once, with no step needed.
    _microphone.Complete();
    EXPECT_TRUE(_log->Contains(LogLevel::Warning, "Audio stream ended"));
    EXPECT_TRUE(socket.IsCloseCalled());
    // The configuration and the one chunk written before the end.
    EXPECT_EQ(socket.SentFrames().size(), 2u);
}

TEST_F(RealtimeHandlerTest, WithoutAnInputStreamNothingIsStreamed) {
    // A missing input stream is allowed: the handler warns when the service is ready, sends only
    // its configuration and keeps the connection open, unlike a stream that ends.
    _handler = _wispen.ConnectRealtime("agent-1", std::nullopt, Config());
    FakeWebSocket& socket = *_webSockets.Last();
    socket.SetCompleteSendsImmediately(true);
    socket.CompleteConnect();
    Receive(socket, {R"({"type":"ready"})"});
    EXPECT_TRUE(_log->Contains(LogLevel::Warning, "Input audio stream is null. Not streaming audio."));
    EXPECT_EQ(socket.SentFrames().size(), 1u);
    EXPECT_FALSE(socket.IsCloseCalled());
}

TEST_F(RealtimeHandlerTest, ASocketThatFailsOrCannotBeMadeIsLoggedAndClosed) {
    _handler = _wispen.ConnectRealtime("agent-1", Microphone(), Config());
    std::vector<WebSocketCloseCode> closes;
    _handler->OnConnectionClosed().Subscribe(
        [&](RealtimeHandler*, WebSocketCloseCode code) { closes.push_back(code); });
    // A failed connect reaches subscribers as an error in the log and a close with the Abnormal
    // code, not as an exception.
    _webSockets.Last()->FailConnect("connection refused");
    Dispatch();
    EXPECT_TRUE(_log->Contains(LogLevel::Error, "Error: connection refused"));
    EXPECT_EQ(closes, std::vector<WebSocketCloseCode>{WebSocketCloseCode::Abnormal});
    EXPECT_EQ(_handler->State(), WebSocketState::Closed);
    // The end of the update loop is checked after two more frames.
    Dispatch();
    EXPECT_TRUE(_log->Contains(LogLevel::Information, "Update loop ended. The websocket state is: Closed"));

    // Plain ws:// is refused for any host but loopback.
    Wispen remote(_http, _webSockets, _auth, Constants("http://ai.example.test"));
    // A refused address still gives a handler. Its close is raised on a later frame, so a
    // subscriber added after the return receives it.
    auto refused = remote.ConnectRealtime("agent-1", std::nullopt, Config());
    refused->OnConnectionClosed().Subscribe(
        [&](RealtimeHandler*, WebSocketCloseCode code) { closes.push_back(code); });
    Dispatch();
    EXPECT_EQ(refused->State(), WebSocketState::Closed);
    EXPECT_EQ(closes.size(), 2u);
    // One error for the failed connect and one for the refused address.
    EXPECT_EQ(ErrorCount("Error: "), 2u);
}

TEST_F(RealtimeHandlerTest, SignedOutTheUpgradeCarriesNoAuthorization) {
    // Undoes the sign-in from SetUp. The connection is still attempted, only without the header.
    _auth.SignOut().Forget();
    _handler = _wispen.ConnectRealtime("agent-1", std::nullopt, Config());
    EXPECT_TRUE(_webSockets.Last()->Headers().empty());
}

// Samples are 16-bit and are divided by 32768, so -32768 gives -1.0, 16384 gives 0.5 and the
// largest value, 32767, stays just below 1.0.
TEST(RealtimeHandlerAudioTest, DecodesLittleEndianPcm) {
    struct Case {
        const char* Base64;
        std::vector<float> Samples;
    };
    const Case cases[] = {
        {"AIA=", {-1.0f}},
        {"/38=", {32767.0f / 32768.0f}},
        {"AEAAgA==", {0.5f, -1.0f}},
    };
    for (const auto& c : cases) {
        auto clip = RealtimeHandler::DecodeAudio(c.Base64);
        EXPECT_EQ(clip->Data(), c.Samples) << c.Base64;
        EXPECT_EQ(clip->Samples(), static_cast<int>(c.Samples.size()));
        EXPECT_EQ(clip->Frequency(), 24000);
    }
    // Four base64 characters without padding make three bytes, which is one and a half samples.
    // Empty input and a lone character are refused as well.
    EXPECT_THROW(RealtimeHandler::DecodeAudio("AIAB"), std::invalid_argument);
    EXPECT_THROW(RealtimeHandler::DecodeAudio(""), std::invalid_argument);
    EXPECT_THROW(RealtimeHandler::DecodeAudio("A"), std::invalid_argument);
}

TEST(RealtimeHandlerAudioTest, ClipsBecomeSampleArrays) {
    engine::FrameLoop loop;
    engine::ScopedLogCapture log;
    auto first = RealtimeHandler::CreateAudioClip(std::vector<float>{0.1f, 0.2f});
    auto second = RealtimeHandler::CreateAudioClip(std::vector<float>{0.3f});
    RealtimeHandler::ClipStream clips(
        [&](engine::AsyncStreamWriter<std::shared_ptr<engine::AudioClip>> writer,
            engine::CancellationToken) -> Task<void> {
            // The inner lambda captures nothing and takes the writer and clips by value, so the
            // coroutine owns them. Captures would belong to the lambda object, which is gone once
            // this call returns.
            return [](auto writer, auto a, auto b) -> Task<void> {
                co_await writer.YieldAsync(a);
                // A null clip in the middle must be logged and skipped without ending the stream,
                // so the second clip still arrives.
                co_await writer.YieldAsync(nullptr);
                co_await writer.YieldAsync(b);
            }(std::move(writer), first, second);
        });
    std::vector<std::vector<float>> arrays;
    auto task = engine::ForEachAsync(RealtimeHandler::ConvertToAudioStream(clips),
                                     [&](const std::vector<float>& samples) { arrays.push_back(samples); });
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(arrays, (std::vector<std::vector<float>>{{0.1f, 0.2f}, {0.3f}}));
    EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{"Failed to get audio data"});
}

} // namespace
} // namespace game
