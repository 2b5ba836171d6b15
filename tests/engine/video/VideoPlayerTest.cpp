/*
 * Checks a video player driven purely by the frame loop's clock. The fixture sets 10 frames per
 * second and records the player's events as strings in one list, so a test can compare both which
 * events came and their order. Play and Prepare make requests that take effect in a later loop
 * step, which is why the tests step before they look for events or movement.
 */
#include "engine/video/VideoPlayer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::scene;
using namespace engine::video;

namespace {

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        player.SetFrameRate(10.0);
        player.Started().Subscribe([this](VideoPlayer*, const EmptyArgs&) { events.push_back("started"); });
        player.PrepareCompleted().Subscribe(
            [this](VideoPlayer*, const EmptyArgs&) { events.push_back("prepared"); });
        loop.Step();
    }

    FrameLoop loop;
    Scene scene{loop};
    VideoPlayer& player = scene.CreateObject("Video").AddComponent<VideoPlayer>();
    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, PreparesThenStartsThenAdvancesWithTheClock) {
    player.Play();
    EXPECT_TRUE(events.empty()); // nothing is raised inside Play
    EXPECT_FALSE(player.IsPrepared());
    // This step prepares and starts the video; its 0.25 s are not counted as playing time, so the
    // frame is still 0.
    loop.Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetFrame(), 0);
    loop.Step(0.25f);
    // 0.25 s at 10 frames per second is 2.5 frames, rounded down to 2. Two more steps make 7.5,
    // shown as 7.
    EXPECT_EQ(player.GetFrame(), 2);
    loop.StepFrames(2, 0.25f);
    EXPECT_EQ(player.GetFrame(), 7);

    player.Pause();
    loop.StepFrames(4, 0.25f);
    EXPECT_EQ(player.GetFrame(), 7);
    EXPECT_TRUE(player.IsPaused());
    player.Play();
    // Resuming raises "started" again but not "prepared", and the resuming step does not move the
    // frame.
    loop.Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "started"}));
    EXPECT_EQ(player.GetFrame(), 7);
    loop.Step(0.1f);
    EXPECT_EQ(player.GetFrame(), 8);
}

TEST_F(VideoPlayerTest, SeeksAndEndsOrLoops) {
    player.SetFrameCount(20);
    player.SetFrame(15);
    player.Play();
    loop.Step(); // prepared and started
    loop.Step(0.4f);
    EXPECT_EQ(player.GetFrame(), 19);
    // 15 + 8 frames would be 23, past the 20 there are.
    loop.Step(0.4f);
    EXPECT_FALSE(player.IsPlaying()); // stops on its last frame
    EXPECT_EQ(player.GetFrame(), 19);

    player.SetLooping(true);
    player.SetFrame(-3);
    EXPECT_EQ(player.GetFrame(), 0);
    player.SetFrame(18);
    player.Play();
    loop.Step();
    loop.Step(0.35f);
    EXPECT_EQ(player.GetFrame(), 1); // 18 + 3.5 frames, wrapped
    // SetFrame clamps to 0..19 even when looping; it is playback that wraps.
    player.SetFrame(99);
    EXPECT_EQ(player.GetFrame(), 19);
}

TEST_F(VideoPlayerTest, DisablingStopsAndDropsThePreparation) {
    player.Play();
    // The first step is spent on starting, so two steps of 0.2 s count: 4 frames.
    loop.StepFrames(3, 0.2f);
    EXPECT_EQ(player.GetFrame(), 4);
    player.GetGameObject().SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_EQ(player.GetFrame(), 0);

    // Shown again: seek to where it was and play; it prepares again.
    events.clear();
    player.GetGameObject().SetActive(true);
    player.SetFrame(4);
    player.Play();
    loop.Step(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    loop.Step(0.2f);
    EXPECT_EQ(player.GetFrame(), 6);
}

TEST_F(VideoPlayerTest, PreparationCanTakeSeveralFrames) {
    player.SetPreparationFrames(3);
    player.Prepare();
    loop.StepFrames(2);
    EXPECT_TRUE(events.empty());
    loop.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"prepared"}));
    EXPECT_FALSE(player.IsPlaying());
    // Already prepared, so a single step starts it and "prepared" does not come twice.
    player.Play();
    loop.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
}

} // namespace
