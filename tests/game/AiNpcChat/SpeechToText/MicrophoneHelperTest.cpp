#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"

#include "engine/async/CancellationToken.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "game/Tamsel/DefaultMicrophoneController.h"
#include "tests/game/support/FakeMicrophone.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using game::MicrophoneHelper;

class MicrophoneHelperTest : public ::testing::Test {
protected:
    ~MicrophoneHelperTest() override { MicrophoneHelper::SetEnablePlayback(false); }

    // Every frame the microphone hears `perFrame` samples of 0.1 before the frame's work.
    void SpeakEachFrame(int perFrame) {
        loop.AddHook(engine::FramePhase::Input, [this, perFrame] { microphone.Speak(perFrame, 0.1f); });
    }

    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    engine::FrameLoop loop{clock};
    testsupport::FakeMicrophone microphone;
    engine::scene::Scene scene{loop};
    MicrophoneHelper helper{&scene};
};

TEST_F(MicrophoneHelperTest, AStopAtOnceStillRecordsOneFrameAt24000Hz) {
    SpeakEachFrame(400);
    engine::CancellationTokenSource stop;
    stop.Cancel();
    engine::Task<std::vector<float>> recording = helper.RecordMicrophone(stop.Token());
    EXPECT_TRUE(microphone.Device->IsCapturing());
    EXPECT_EQ(microphone.Device->GetCaptureFrequency(), MicrophoneHelper::Frequency);
    EXPECT_FALSE(recording.IsCompleted());
    loop.Step();
    ASSERT_TRUE(recording.IsCompletedSuccessfully());
    EXPECT_EQ(recording.Result(), std::vector<float>(400, 0.1f));
    EXPECT_FALSE(microphone.Device->IsCapturing()); // the microphone has been ended
}

TEST_F(MicrophoneHelperTest, ARecordingEndsAtItsStopWithWhatWasHeard) {
    SpeakEachFrame(400);
    engine::CancellationTokenSource stop;
    engine::Task<std::vector<float>> recording = helper.RecordMicrophone(stop.Token());
    loop.StepFrames(3);
    EXPECT_FALSE(recording.IsCompleted());
    stop.Cancel();
    ASSERT_TRUE(recording.IsCompletedSuccessfully());
    EXPECT_EQ(recording.Result().size(), 1200u);
}

TEST_F(MicrophoneHelperTest, AnUnstoppedRecordingEndsAfter15SecondsOfWallClockTimeWhateverTheTimeScale) {
    loop.Time().SetTimeScale(0.0f);
    engine::Task<std::vector<float>> recording = helper.RecordMicrophone({});
    loop.StepSeconds(14.9, 0.1f);
    EXPECT_FALSE(recording.IsCompleted());
    clock->Advance(0.05); // wall-clock time runs on while the game's time stands
    loop.Step(0.05f);
    EXPECT_TRUE(recording.IsCompletedSuccessfully());
}

TEST_F(MicrophoneHelperTest, ARecordingThatCannotStartFailsAtOnce) {
    engine::audio::Microphone noDevices;
    engine::Task<std::vector<float>> recording = helper.RecordMicrophone({});
    ASSERT_TRUE(recording.IsFaulted());
    EXPECT_THROW(recording.Result(), std::logic_error);
}

TEST_F(MicrophoneHelperTest, PlaybackPlaysEachRecordingOnItsOwnObject) {
    MicrophoneHelper::SetEnablePlayback(true);
    SpeakEachFrame(400);
    engine::CancellationTokenSource stop;
    stop.Cancel();
    engine::Task<std::vector<float>> recording = helper.RecordMicrophone(stop.Token());
    loop.Step();
    engine::scene::GameObject* playback = scene.FindRoot("MicrophonePlayback");
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(playback->GetComponent<engine::audio::AudioSource>()->IsPlaying());
}

TEST_F(MicrophoneHelperTest, WithoutPermissionTheRequestStartsAndTheAnswerIsNo) {
    testsupport::TestPermissionRequester& requester = microphone.RequirePermission();
    EXPECT_FALSE(helper.RequestPermission());
    EXPECT_EQ(requester.Requests, 1);

    requester.Granted = true;
    EXPECT_TRUE(helper.RequestPermission());
    EXPECT_EQ(requester.Requests, 1);
}

} // namespace

namespace {

TEST_F(MicrophoneHelperTest, TheWavStreamGetsTheSamplesWhenTheRecordingEnds) {
    SpeakEachFrame(10);
    engine::CancellationTokenSource stop;
    const auto stream = helper.RecordMicrophoneToWavStream(stop.Token());
    EXPECT_EQ(stream->Length(), 44);
    loop.StepFrames(2);
    stop.Cancel();
    EXPECT_EQ(stream->Length(), 44 + 2 * 20);
}

} // namespace
