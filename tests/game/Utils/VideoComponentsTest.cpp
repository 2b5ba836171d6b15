/*
 * Runs the two components that look after a video when its view is hidden: one rewinds and shows a
 * still picture, the other resumes at the old frame behind a fading cover. The tests switch a view
 * on and off and step a frame loop by hand, so frame numbers and fade times can be worked out
 * exactly. AddPlayer hooks the player's events to the shared counters, and StepUntilStarted waits
 * on one of them.
 */
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "game/Utils/ResetAndShowFirstVideoFrameOnDisable.h"
#include "game/Utils/ResetVideoOnDisable.h"

#include <gtest/gtest.h>

using engine::video::VideoPlayer;

namespace {

class VideoComponentsTest : public ::testing::Test {
protected:
    // Ten frames a second, so 0.1 s steps advance one frame.
    VideoPlayer& AddPlayer(engine::scene::GameObject& object) {
        auto& player = object.AddComponent<VideoPlayer>();
        player.SetFrameRate(10.0);
        player.Started().Subscribe([this](VideoPlayer*, const engine::EmptyArgs&) { ++started; });
        player.PrepareCompleted().Subscribe([this](VideoPlayer*, const engine::EmptyArgs&) { ++prepared; });
        return player;
    }

    void StepUntilStarted() {
        // Compares with the count at entry, so it also works for a second start. A failed ASSERT
        // returns from this helper alone; the calling test goes on.
        const int before = started;
        ASSERT_TRUE(loop.StepUntil([&] { return started > before; }, 10, 0.1f));
    }

    // Declared first because the tween manager and the scene take it by reference, and so it also
    // outlives them.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::TweenManager tweens{loop};
    engine::scene::Scene scene{loop};
    int started = 0;
    int prepared = 0;
};

TEST_F(VideoComponentsTest, TheStillCoversTheVideoUntilPlaybackStartsAgainFromTheFirstFrame) {
    auto& playerObject = scene.CreateObject("Player");
    VideoPlayer& player = AddPlayer(playerObject);
    auto& still = scene.CreateObject("Still");
    still.SetActive(false);
    auto& view = scene.CreateObject("View");
    // Hidden before the component is added, so the component is first enabled with its player and
    // still already set.
    view.SetActive(false);
    auto& component = view.AddComponent<game::ResetAndShowFirstVideoFrameOnDisable>();
    component.SetVideoPlayer(&player);
    component.SetFrameView(&still);

    view.SetActive(true);
    EXPECT_TRUE(still.IsActiveSelf());
    StepUntilStarted();
    EXPECT_FALSE(still.IsActiveSelf());
    loop.StepFrames(5, 0.1f);
    EXPECT_EQ(player.GetFrame(), 5);

    view.SetActive(false);
    EXPECT_EQ(player.GetFrame(), 0);
    EXPECT_TRUE(player.IsPaused());
    // A player still running would reach frame 3 here.
    loop.StepFrames(3, 0.1f);
    EXPECT_EQ(player.GetFrame(), 0);

    view.SetActive(true);
    EXPECT_TRUE(still.IsActiveSelf());
    StepUntilStarted();
    EXPECT_FALSE(still.IsActiveSelf());
    EXPECT_EQ(player.GetFrame(), 0);
}

TEST_F(VideoComponentsTest, AHiddenVideoResumesWhereItStoppedBehindAFadingCover) {
    auto& view = scene.CreateObject("View");
    view.SetActive(false);
    view.AddComponent<engine::ui::RectTransform>();
    // The player sits on the view itself here, so hiding the view stops it too and the component
    // has to remember the frame.
    VideoPlayer& player = AddPlayer(view);
    auto& component = view.AddComponent<game::ResetVideoOnDisable>();
    component.SetVideoPlayer(&player);

    view.SetActive(true);
    engine::ui::Image* fader = component.GetFader();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetGameObject().GetName(), "Fader");
    EXPECT_EQ(fader->GetGameObject().GetParent(), &view);
    auto* rect = fader->GetRectTransform();
    ASSERT_NE(rect, nullptr);
    // Anchors from 0 to 1 with no size delta stretch the cover over the whole view.
    EXPECT_EQ(rect->GetAnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->GetAnchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rect->GetSizeDelta(), glm::vec2(0.0f));
    EXPECT_EQ(fader->GetColor(), glm::vec4(0, 0, 0, 1));

    StepUntilStarted();
    EXPECT_EQ(prepared, 1);
    // Three steps make 0.3 s, just past the end of the fade.
    loop.StepFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.0f) << "the cover fades out over 0.25 s";
    EXPECT_EQ(fader->GetColor(), glm::vec4(0, 0, 0, 0));
    loop.StepFrames(4, 0.1f);
    const std::int64_t hiddenAt = player.GetFrame();
    // A position well past the start lets the later check tell resuming from starting over.
    ASSERT_GT(hiddenAt, 3);

    view.SetActive(false); // the player stops with its object
    EXPECT_EQ(player.GetFrame(), 0);
    loop.StepFrames(2, 0.1f);

    view.SetActive(true);
    EXPECT_EQ(fader->GetAlpha(), 1.0f);
    StepUntilStarted();
    // Coming back prepares the player a second time, and the old frame is in place once playback
    // has started.
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(player.GetFrame(), hiddenAt);
    // One step is 0.1 s of the 0.25 s fade, so the cover is partly clear; three more finish it.
    loop.Step(0.1f);
    EXPECT_EQ(player.GetFrame(), hiddenAt + 1);
    EXPECT_LT(fader->GetAlpha(), 1.0f);
    loop.StepFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.0f);
}

TEST_F(VideoComponentsTest, AGivenFaderIsUsedWithItsStartingColour) {
    auto& view = scene.CreateObject("View");
    view.SetActive(false);
    VideoPlayer& player = AddPlayer(view);
    auto& cover = scene.CreateObject("Cover", &view).AddComponent<engine::ui::Image>();
    auto& component = view.AddComponent<game::ResetVideoOnDisable>();
    component.SetVideoPlayer(&player);
    component.SetFader(&cover);
    component.SetFadeStartingColor({1, 1, 1, 0.5f});
    component.SetAnimationDuration(1.0f);

    view.SetActive(true);
    EXPECT_EQ(component.GetFader(), &cover);
    // Cover is still the one child, so no second fader was made.
    EXPECT_EQ(view.GetChildCount(), 1u);
    EXPECT_EQ(cover.GetColor(), glm::vec4(1, 1, 1, 0.5f));
    StepUntilStarted();
    // 0.4 s into a fade of 1 s the cover still shows; the next eight steps bring it to 1.2 s.
    loop.StepFrames(4, 0.1f);
    EXPECT_GT(cover.GetAlpha(), 0.0f);
    loop.StepFrames(8, 0.1f);
    EXPECT_FLOAT_EQ(cover.GetAlpha(), 0.0f);
    EXPECT_EQ(glm::vec3(cover.GetColor()), glm::vec3(1, 1, 1));
}

} // namespace
