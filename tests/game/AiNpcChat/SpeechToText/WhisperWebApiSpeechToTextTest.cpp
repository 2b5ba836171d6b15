/*
 * Takes the speech-to-text service from recording to transcript with a fake microphone, a fake
 * HTTP client and a frame loop stepped by hand. The fixture feeds in sound on each frame, a stop
 * token ends the recording, and the samples then go out as a WAV in one request. Results come from
 * a pull stream: first the end of the recording, then the transcript or an error. Because the
 * tests step the loop themselves, they can place a timeout or a late reply exactly.
 */
#include "game/AiNpcChat/SpeechToText/WhisperWebApiSpeechToText.h"

#include "engine/json/JsonCodec.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/LegacyEndpointInvoker.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/RequestWrapper.h"
#include "game/Tamsel/DefaultMicrophoneController.h"
#include "tests/game/AiNpcChat/SpeechToText/TranscriptionEnvelope.h"
#include "tests/game/support/FakeMicrophone.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::net::FakeHttpReply;
using game::SpeechResult;
using game::SpeechResultType;
using transcriptiontest::ReplyEnvelope;

constexpr const char* Url = "https://transcribe.test/npcs-proxy_v56_release_next-sept23";

// The stream is taken by value, so it lives in the coroutine frame as long as the task does.
// Results go out through a pointer, so the vector must outlive the task; in return a test can
// count the results between frames.
engine::Task<void> Collect(engine::AsyncStream<SpeechResult> stream, std::vector<SpeechResult>* results) {
    auto enumerator = stream.GetAsyncEnumerator();
    while (co_await enumerator.MoveNextAsync()) {
        results->push_back(enumerator.Current());
    }
}

class WhisperWebApiSpeechToTextTest : public ::testing::Test {
protected:
    WhisperWebApiSpeechToTextTest() {
        auth.SignIn("user-1", "token-1");
        // Each stepped frame delivers 240 samples, so the number of samples sent tells how many
        // frames were recorded.
        loop.AddHook(engine::FramePhase::Input, [this] { microphone.Speak(240, 0.2f); });
    }

    // Records for three frames, then transcribes; gives every result.
    std::vector<SpeechResult> Run() {
        std::vector<SpeechResult> results;
        engine::CancellationTokenSource stop;
        engine::Task<void> collect = Collect(speechToText.TranscribeFromMicrophone(stop.Token()), &results);
        loop.StepFrames(3);
        stop.Cancel();
        // The transcription needs further frames after the stop. The limit of 100 keeps a stream
        // that does not end from hanging the test.
        loop.StepUntil([&] { return collect.IsCompleted(); }, 100);
        EXPECT_TRUE(collect.IsCompletedSuccessfully());
        return results;
    }

    // The samples of the WAV the last request carried.
    std::size_t SentSamples() const {
        const auto wrapper =
            engine::json::ReadOrThrow<game::RequestWrapper>(http.LastRequest().Body.value_or(""));
        const auto& audio = dynamic_cast<const game::GetTranscriptionRequest&>(*wrapper.Payload).AudioData;
        // A plain WAV header takes 44 bytes and a 16-bit mono sample 2 bytes. Three frames of 240
        // samples make 44 + 1440 = 1484 bytes, and (1484 - 44) / 2 = 720.
        return (audio.size() - 44) / 2;
    }

    // Members are destroyed in reverse order: the service goes before the helper and invoker it
    // was built from, and the loop goes last.
    engine::FrameLoop loop;
    engine::ScopedLogCapture log;
    testsupport::FakeMicrophone microphone;
    engine::net::FakeHttpClient http;
    testsupport::FakeOrvellsFirebaseAuth auth;
    game::MicrophoneHelper helper;
    game::LegacyEndpointInvoker invoker{http, auth, std::string("https://transcribe.test")};
    game::WhisperWebApiSpeechToText speechToText{helper, invoker};
};

TEST_F(WhisperWebApiSpeechToTextTest, ARunYieldsTheEndOfTheRecordingThenTheTranscript) {
    http.EnqueueFor(Url, FakeHttpReply::Status(200, ReplyEnvelope(R"("Hello there")")));
    const std::vector<SpeechResult> results = Run();
    EXPECT_EQ(results, (std::vector<SpeechResult>{
                           SpeechResult::Success(SpeechResultType::MicrophoneRecordingStopped, ""),
                           SpeechResult::Success(SpeechResultType::FullResult, "Hello there"),
                       }));
    EXPECT_EQ(SentSamples(), 3u * 240u);
    EXPECT_EQ(http.LastRequest().FindHeader("Authorization"), "Bearer token-1");
}

TEST_F(WhisperWebApiSpeechToTextTest, WhatTheTranscriptionGivesBack) {
    struct Case {
        FakeHttpReply Reply;
        SpeechResult Expected;
        std::string Logged;
    };
    // Four of the rows end in this same result. What went wrong shows only in the log, so each of
    // them also names its log text.
    const SpeechResult failed = SpeechResult::InternalError("Transcription failed");
    // An empty transcript is a success. A transcript that is itself a JSON object, here behind two
    // spaces, counts as a failure although the reply is a well-formed HTTP 200.
    const std::vector<Case> cases = {
        {FakeHttpReply::Status(200, ReplyEnvelope(R"("")")),
         SpeechResult::Success(SpeechResultType::FullResult, ""), ""},
        {FakeHttpReply::Status(200, ReplyEnvelope(R"("  {\"text\": 1}")")), failed,
         "Transcription failed: \n  {\"text\": 1}"},
        {FakeHttpReply::Status(200, ReplyEnvelope("null")), failed, "Transcription failed: null result"},
        {FakeHttpReply::Status(500, "down"), failed, "HTTP 500"},
        {FakeHttpReply::Status(200, "not an envelope"), failed, "ResponseWrapper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Logged);
        // Without this, a message logged by an earlier row could satisfy the check of a later one.
        log->Clear();
        http.EnqueueFor(Url, c.Reply);
        const std::vector<SpeechResult> results = Run();
        // The recording result still comes first when the transcription fails, so the outcome is
        // at index 1.
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[1], c.Expected);
        if (!c.Logged.empty()) {
            EXPECT_TRUE(log->ContainsAnywhere(c.Logged));
        }
    }
}

TEST_F(WhisperWebApiSpeechToTextTest, ATranscriptionWithoutReplyFailsAfter30SecondsOfUnscaledTime) {
    engine::net::FakeHttpHold held = http.HoldFor(Url);
    loop.Time().SetTimeScale(0.0f); // the game's time stands; the wait still ends
    std::vector<SpeechResult> results;
    engine::CancellationTokenSource stop;
    // The token is cancelled before the stream starts, which keeps the recording short and leaves
    // nearly all the stepped time to the wait for the reply.
    stop.Cancel();
    engine::Task<void> collect = Collect(speechToText.TranscribeFromMicrophone(stop.Token()), &results);
    // Steps of 0.1 s stop at 29.9 s, just short of the limit, with only the recording result
    // present. The next 0.2 s reach 30.1 s and cross it.
    loop.StepSeconds(29.9, 0.1f);
    EXPECT_EQ(results.size(), 1u);
    loop.StepSeconds(0.2, 0.1f);
    ASSERT_TRUE(collect.IsCompletedSuccessfully());
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], SpeechResult::InternalError("Transcription failed"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Transcription failed: no reply within 30 seconds"));

    held.Release(200, ReplyEnvelope(R"("too late")")); // dropped
    loop.StepFrames(2);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(WhisperWebApiSpeechToTextTest, WithoutPermissionOneUserErrorAndNoRecording) {
    microphone.RequirePermission();
    std::vector<SpeechResult> results;
    engine::Task<void> collect = Collect(speechToText.TranscribeFromMicrophone({}), &results);
    // No frame has been stepped yet: a refused permission ends the stream during the first pull,
    // even with a token that is never cancelled.
    ASSERT_TRUE(collect.IsCompletedSuccessfully());
    EXPECT_EQ(results,
              std::vector<SpeechResult>{SpeechResult::UserError("Microphone permission not granted")});
    EXPECT_FALSE(microphone.Device->IsCapturing());
    EXPECT_TRUE(http.Requests().empty());
}

TEST_F(WhisperWebApiSpeechToTextTest, AStreamAbandonedAfterTheRecordingSendsNothing) {
    engine::CancellationTokenSource stop;
    stop.Cancel(); // before the first pull: one frame is still recorded
    auto enumerator = speechToText.TranscribeFromMicrophone(stop.Token()).GetAsyncEnumerator();
    engine::Task<bool> first = enumerator.MoveNextAsync();
    loop.StepUntil([&] { return first.IsCompleted(); }, 10);
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(enumerator.Current().ResultType, SpeechResultType::MicrophoneRecordingStopped);
    // The stream is suspended just after its first result. The request belongs to the next pull,
    // so disposing here ends the run before anything is sent.
    engine::Task<void> dispose = enumerator.DisposeAsync();
    EXPECT_TRUE(dispose.IsCompletedSuccessfully());
    loop.StepFrames(2);
    EXPECT_TRUE(http.Requests().empty());
}

} // namespace
