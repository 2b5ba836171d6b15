/*
 * Drives the static game::Microphone functions over a fake capture device, covering the checks at
 * start, the reading of samples and the permission gate. The functions act on whichever capture is
 * current: the fixture's fake, or an empty one that a test builds over it. A recording lasts until
 * End, so tests that start one also stop it.
 */
#include "game/Tamsel/Microphone.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/audio/Microphone.h"
#include "engine/loop/FrameLoop.h"
#include "game/Tamsel/DefaultMicrophoneController.h"
#include "tests/game/support/FakeMicrophone.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::Microphone;

// The message of the exception `start` throws, with its kind.
template <class Start> std::string Failure(Start start) {
    // std::invalid_argument derives from std::logic_error and must be caught first, or bad
    // arguments would be labelled invalid operations. Any other exception type escapes and fails
    // the test.
    try {
        start();
    } catch (const std::invalid_argument& error) {
        return std::string("invalid argument: ") + error.what();
    } catch (const std::logic_error& error) {
        return std::string("invalid operation: ") + error.what();
    }
    return "started";
}

class MicrophonePackageTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;
    testsupport::FakeMicrophone microphone;
};

TEST_F(MicrophonePackageTest, StartChecksItsArgumentsInOrder) {
    EXPECT_EQ(Microphone::devices(), std::vector<std::string>{"Fake microphone"});
    EXPECT_FALSE(Microphone::RequiresPermission());
    EXPECT_TRUE(Microphone::HasPermission());
    struct Case {
        const char* Device;
        int Length;
        int Frequency;
        std::string Expected;
    };
    // Each refused row has one bad argument, so its message shows which check fired. An empty
    // device name passes the device check, and the length bounds are 3600 accepted, 3601 and 0
    // refused.
    const std::vector<Case> cases = {
        {"", 3600, 10, "started"},
        {"Fake microphone", 1, 1, "started"},
        {"Headset", 20, 24000,
         "invalid argument: Could not find device Headset in the list of the available devices"},
        {"", 3601, 24000,
         "invalid argument: Length of recording must be less than one hour (was: 3601 seconds)"},
        {"", 0, 24000,
         "invalid argument: Length of recording must be greater than zero seconds (was: 0 seconds)"},
        {"", 20, 0, "invalid argument: Frequency of recording must be greater than zero (was: 0 Hz)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(Failure([&] { Microphone::Start(c.Device, false, c.Length, c.Frequency); }), c.Expected);
        // Also runs after a refused start, so End has to accept that nothing is recording.
        Microphone::End("");
    }
}

TEST_F(MicrophonePackageTest, WithoutDevicesNothingStartsThoughThePermissionIsGranted) {
    engine::audio::Microphone empty; // the current capture now, without devices
    EXPECT_TRUE(Microphone::devices().empty());
    // The arguments are valid here; the missing device is a matter of state and so comes as a
    // logic_error.
    EXPECT_EQ(Failure([] { Microphone::Start("", false, 20, 24000); }),
              "invalid operation: No available devices");
    EXPECT_FALSE(Microphone::IsRecording(""));
}

TEST_F(MicrophonePackageTest, ARecordingIsReadThroughTheFacade) {
    // The 7.0 filler reveals any write to the buffer when the call returns false.
    std::vector<float> data(2, 7.0f);
    EXPECT_FALSE(Microphone::GetCurrentData(data, 0)); // nothing started yet: nothing filled
    EXPECT_EQ(data, std::vector<float>(2, 7.0f));

    auto clip = Microphone::Start("", false, 1, 10);
    EXPECT_TRUE(Microphone::IsRecording(""));
    // Three samples move the position to 3. Reading two values from offset 1 takes samples 1 and
    // 2, both already recorded.
    microphone.Speak(3, 0.5f);
    EXPECT_EQ(Microphone::GetPosition(""), 3);
    ASSERT_TRUE(Microphone::GetCurrentData(data, 1));
    EXPECT_EQ(data, (std::vector<float>{0.5f, 0.5f}));
    // Starting at -1 proves that both outputs are written, as the expected value is 0.
    int minFrequency = -1;
    int maxFrequency = -1;
    Microphone::GetDeviceCaps("", minFrequency, maxFrequency);
    EXPECT_EQ(minFrequency, 0);
    EXPECT_EQ(maxFrequency, 0);

    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_FALSE(microphone.Device->IsCapturing());
}

TEST_F(MicrophonePackageTest, APlatformThatAsksForPermissionStartsOnlyOnceGranted) {
    testsupport::TestPermissionRequester& requester = microphone.RequirePermission();
    // A completion source held by the test keeps the request pending until SetResult.
    requester.Answer = std::make_shared<engine::TaskCompletionSource<void>>();
    EXPECT_TRUE(Microphone::RequiresPermission());
    EXPECT_FALSE(Microphone::HasPermission());
    EXPECT_EQ(Failure([] { Microphone::Start("", false, 20, 24000); }),
              "invalid operation: Permission to record a microphone was not granted");

    engine::Task<void> request = Microphone::RequestPermission();
    // A count of one also shows that the refused Start did not ask the platform by itself.
    EXPECT_EQ(requester.Requests, 1);
    EXPECT_FALSE(request.IsCompleted()); // runs until the platform answers
    // Set before the answer, because the request completes within SetResult, with no frame stepped
    // in between.
    requester.Granted = true;
    requester.Answer->SetResult();
    EXPECT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_EQ(Failure([] { Microphone::Start("", false, 20, 24000); }), "started");
    Microphone::End("");
}

} // namespace
