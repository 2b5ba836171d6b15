/*
 * Records from fake devices that deliver samples when a test feeds them, so positions and clip
 * contents can be worked out by counting. Fed samples pass from the device through the microphone
 * into the clip that Start returned, and the microphone keeps a position for each device. Start
 * begins a recording, End stops it and sets the position back to 0.
 */
#include "engine/audio/Microphone.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

using namespace engine;
using namespace engine::audio;

namespace {

class MicrophoneTest : public ::testing::Test {
protected:
    MicrophoneTest() {
        // The members below are already built when this body runs. GetDevices lists the devices in
        // the order they are added here.
        microphone.AddDevice(builtIn);
        microphone.AddDevice(headset);
    }

    // Gives rising values, so a lost or misplaced sample shows up in a comparison: Ramp(3, 10) is
    // 10, 11, 12.
    std::vector<float> Ramp(int count, float start = 0.0f) {
        std::vector<float> samples(static_cast<std::size_t>(count));
        std::iota(samples.begin(), samples.end(), start);
        return samples;
    }

    Microphone microphone;
    std::shared_ptr<FakeMicrophoneDevice> builtIn =
        std::make_shared<FakeMicrophoneDevice>("Built-in", 8000, 48000);
    std::shared_ptr<FakeMicrophoneDevice> headset = std::make_shared<FakeMicrophoneDevice>("Headset");
};

TEST_F(MicrophoneTest, RecordsFedSamplesIntoItsClip) {
    EXPECT_EQ(&Microphone::Current(), &microphone);
    EXPECT_EQ(microphone.GetDevices(), (std::vector<std::string>{"Built-in", "Headset"}));
    builtIn->Feed(Ramp(3)); // nothing records yet: dropped

    // One second at 8 Hz makes a clip of 8 samples, small enough to fill by hand.
    auto clip = microphone.Start("", false, 1, 8);
    EXPECT_EQ(clip->Name(), "Microphone");
    EXPECT_EQ(clip->Samples(), 8);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 8);
    EXPECT_TRUE(builtIn->IsCapturing()); // the empty name is the default device
    EXPECT_EQ(builtIn->GetCaptureFrequency(), 8);
    EXPECT_TRUE(microphone.IsRecording("Built-in"));
    EXPECT_FALSE(microphone.IsRecording("Headset"));

    builtIn->Feed(Ramp(5, 1.0f));
    EXPECT_EQ(microphone.GetPosition(""), 5);
    std::vector<float> data(5);
    ASSERT_TRUE(clip->GetData(data, 0));
    EXPECT_EQ(data, Ramp(5, 1.0f));

    // Not looping: the clip fills up and the recording stops there.
    builtIn->Feed(Ramp(6, 10.0f));
    // Five samples were in and six more came, so 10, 11 and 12 fill the clip and the other three
    // are dropped.
    EXPECT_FALSE(microphone.IsRecording("Built-in"));
    EXPECT_FALSE(builtIn->IsCapturing());
    // The position stays at the clip's end after the recording has stopped by itself; End is what
    // resets it.
    EXPECT_EQ(microphone.GetPosition("Built-in"), 8);
    EXPECT_EQ(clip->Data(), (std::vector<float>{1, 2, 3, 4, 5, 10, 11, 12}));

    microphone.End("Built-in");
    EXPECT_EQ(microphone.GetPosition("Built-in"), 0);
}

TEST_F(MicrophoneTest, ALoopingRecordingWrapsAround) {
    auto clip = microphone.Start("Headset", true, 1, 4);
    // Six samples go into four places: 5 and 6 overwrite 1 and 2, and the position is 6 - 4 = 2.
    headset->Feed(Ramp(6, 1.0f));
    EXPECT_TRUE(microphone.IsRecording("Headset"));
    EXPECT_EQ(microphone.GetPosition("Headset"), 2);
    EXPECT_EQ(clip->Data(), (std::vector<float>{5, 6, 3, 4}));

    // A new start on the same device replaces the recording.
    auto next = microphone.Start("Headset", true, 2, 4);
    EXPECT_EQ(microphone.GetPosition("Headset"), 0);
    headset->Feed(Ramp(1, 9.0f));
    // New samples reach the new clip alone, while the old one keeps the 5 that wrapping left at
    // its start.
    EXPECT_EQ(next->Data()[0], 9.0f);
    EXPECT_EQ(clip->Data()[0], 5.0f);

    microphone.End("Headset");
    EXPECT_FALSE(microphone.IsRecording("Headset"));
    EXPECT_FALSE(headset->IsCapturing());
    // Samples fed after End are ignored, so the position stays 0.
    headset->Feed(Ramp(2));
    EXPECT_EQ(microphone.GetPosition("Headset"), 0);
}

TEST_F(MicrophoneTest, RefusesWhatItCannotRecord) {
    EXPECT_THROW(microphone.Start("Bluetooth", false, 1, 8000), std::invalid_argument);
    EXPECT_THROW(microphone.Start("", false, 0, 8000), std::invalid_argument);
    EXPECT_THROW(microphone.Start("", false, 1, 0), std::invalid_argument);
    // 3600 s at 1048576 Hz is 3774873600 samples, more than a 32-bit int can count, so the request
    // is refused.
    EXPECT_THROW(microphone.Start("", false, 3600, 1 << 20), std::invalid_argument);
    EXPECT_FALSE(microphone.IsRecording(""));

    // A newly built microphone becomes the current one at once, in place of the fixture's.
    Microphone empty;
    EXPECT_EQ(&Microphone::Current(), &empty);
    EXPECT_TRUE(empty.GetDevices().empty());
    EXPECT_THROW(empty.Start("", false, 1, 8000), std::invalid_argument);
}

TEST_F(MicrophoneTest, ReportsDeviceCaps) {
    // The -1 shows whether GetDeviceCaps really wrote its results.
    int low = -1;
    int high = -1;
    ASSERT_TRUE(microphone.GetDeviceCaps("Built-in", low, high));
    EXPECT_EQ(low, 8000);
    EXPECT_EQ(high, 48000);
    // Headset was made without limits, and its upper limit is reported as 0.
    ASSERT_TRUE(microphone.GetDeviceCaps("Headset", low, high));
    EXPECT_EQ(high, 0);
    EXPECT_FALSE(microphone.GetDeviceCaps("Bluetooth", low, high));
}

} // namespace
