/*
 * Checks that a clip keeps its samples as one float buffer of frames times channels, and that
 * SetData and GetData take their offset in frames and refuse a range that leaves the clip.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

TEST(AudioClipTest, HoldsItsSamplesAndShape) {
    auto clip = AudioClip::Create("Stereo", 4, 2, 8000);
    EXPECT_EQ(clip->Name(), "Stereo");
    EXPECT_EQ(clip->Samples(), 4);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_DOUBLE_EQ(clip->Length(), 4.0 / 8000);
    EXPECT_EQ(clip->Data(), std::vector<float>(8, 0.0f));

    const std::vector<float> frames = {0.5f, -0.5f, 1.0f, -1.0f};
    // The offset counts frames, not floats: frame 1 of a stereo clip starts at float 2. Reading
    // three frames from there gives the two just written and then the silent last one.
    ASSERT_TRUE(clip->SetData(frames, 1));
    std::vector<float> out(6);
    ASSERT_TRUE(clip->GetData(out, 1));
    EXPECT_EQ(out, (std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 0.0f}));
}

TEST(AudioClipTest, RangesOutsideTheClipCopyNothing) {
    auto clip = AudioClip::Create("Mono", 3, 1, 24000);
    std::vector<float> four(4, 1.0f);
    EXPECT_FALSE(clip->SetData(four, 0));
    EXPECT_FALSE(clip->SetData(std::vector<float>(1, 1.0f), 3));
    EXPECT_FALSE(clip->GetData(four, 0));
    EXPECT_FALSE(clip->GetData(std::span<float>(four.data(), 1), -1));
    EXPECT_EQ(clip->Data(), std::vector<float>(3, 0.0f));
    // No frames at offset 3 is still a valid range, while one frame at 3 was refused above.
    EXPECT_TRUE(clip->GetData(std::span<float>(four.data(), 0), 3));
}

TEST(AudioClipTest, RefusesAnEmptyShape) {
    EXPECT_THROW(AudioClip::Create("x", 0, 1, 24000), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 1, 0, 24000), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 1, 1, 0), std::invalid_argument);
}

} // namespace
} // namespace engine
