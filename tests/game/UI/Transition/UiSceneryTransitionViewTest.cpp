/*
 * Plays the scenery cover's fade on a fixed time step and checks its opacity frame by frame, its
 * lookup through the provider, and its end when the cover is destroyed. A cover is instantiated
 * through the container, which injects it and so registers it with the provider; before that the
 * provider has nothing to return. Tests therefore build the cover first, except where the missing
 * view is the point.
 */
#include "game/UI/Transition/UiSceneryTransitionView.h"
#include "engine/ui/Image.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"
#include "tests/game/UIControl/UiFrameTestScene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using game::UiSceneryTransitionView;
using game::UiSceneryTransitionViewProvider;

namespace {

class UiSceneryTransitionViewTest : public uiframetest::UiFrameTest {
protected:
    static constexpr float Dt = 0.05f;

    // Also sets the image field to the cover's background; until this has run, that pointer is
    // null.
    UiSceneryTransitionView& BuildCover() {
        engine::scene::GameObject& cover =
            runner.GetContainer()->InstantiateTemplate(scene::SceneryTransitionCoverTemplateName);
        image = cover.FindChild("Background")->GetComponent<engine::ui::Image>();
        return *cover.GetComponent<UiSceneryTransitionView>();
    }

    engine::ui::Image* image = nullptr;
};

} // namespace

TEST_F(UiSceneryTransitionViewTest, WithoutACoverViewTheProviderReportsAConfigurationError) {
    auto* provider = Resolve<UiSceneryTransitionViewProvider>();
    EXPECT_FALSE(provider->HasUiSceneryTransitionView());
    try {
        provider->GetUiSceneryTransitionView().PlayTransitionAnimation();
        FAIL() << "there is no view to play";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "No UiSceneryTransitionView is registered: the scene needs one scenery cover view");
    }
    UiSceneryTransitionView& cover = BuildCover();
    EXPECT_EQ(&provider->GetUiSceneryTransitionView(), &cover) << "the view registers when it is injected";
}

// Fade 0.5 s, hold 0.2 s; the animation counts the frame it starts in, so frame k ends at
// 0.05 * (k + 1) s: opaque from 0.5 s to 0.7 s (frames 9 to 13), clear again at 1.2 s (frame 23).
TEST_F(UiSceneryTransitionViewTest, TheCoverFadesInHoldsAndFadesOut) {
    UiSceneryTransitionView& cover = BuildCover();
    EXPECT_EQ(cover.TransitionFadeAnimationDuration(), 0.5f);
    EXPECT_EQ(image->GetAlpha(), 0.0f);
    EXPECT_FALSE(image->GetRaycastTarget()) << "the cover never takes presses";
    const glm::vec3 colour(image->GetColor());
    // The animation counts the frame it starts in, so one step of Dt beforehand makes that frame
    // 0.05 s long. The first sample then reads 0.05 / 0.5 = 0.1.
    loop.Step(Dt);

    std::vector<float> alphas;
    Resolve<UiSceneryTransitionViewProvider>()->GetUiSceneryTransitionView().PlayTransitionAnimation();
    alphas.push_back(image->GetAlpha());
    for (int frame = 1; frame <= 30; ++frame) {
        loop.Step(Dt);
        alphas.push_back(image->GetAlpha());
    }
    EXPECT_NEAR(alphas[0], 0.1f, 1e-5f);
    EXPECT_NEAR(alphas[4], 0.5f, 1e-5f);
    EXPECT_LT(alphas[8], 1.0f);
    for (int frame = 9; frame <= 13; ++frame) {
        EXPECT_EQ(alphas[frame], 1.0f) << "frame " << frame;
    }
    // Frame 14 ends at 0.75 s, 0.05 s into the fade out: 1 - 0.05 / 0.5 = 0.9. By the same sum
    // frame 22, at 1.15 s, is still at about 0.1.
    EXPECT_NEAR(alphas[14], 0.9f, 1e-5f);
    EXPECT_GT(alphas[22], 0.0f);
    for (int frame = 23; frame <= 30; ++frame) {
        EXPECT_EQ(alphas[frame], 0.0f) << "frame " << frame;
    }
    EXPECT_EQ(glm::vec3(image->GetColor()), colour) << "only the alpha changes";
}

TEST_F(UiSceneryTransitionViewTest, DestroyingTheCoverEndsItsAnimationSilently) {
    UiSceneryTransitionView& cover = BuildCover();
    loop.Step(Dt);
    cover.PlayTransitionAnimation();
    cover.PlayTransitionAnimation(); // a second, independent animation
    // Three steps leave both animations in the middle of the fade in. The 40 steps after the
    // destruction last 2 s, longer than the 1.2 s a whole animation takes, so anything still
    // running would touch the destroyed cover.
    loop.StepFrames(3, Dt);
    scene.Destroy(cover.GetGameObject());
    loop.StepFrames(40, Dt);
    EXPECT_EQ(driver.Find(scene::SceneryTransitionCoverTemplateName), nullptr);
}
