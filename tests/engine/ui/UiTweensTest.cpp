/*
 * Checks the tween helpers for UI objects: the values they reach, which target they are filed
 * under, and what becomes of them when that target dies. Each test starts tweens on the fixture's
 * badge, moves time forward by stepping the frame loop, and reads the result from the object or
 * from the manager. The helpers are not handed the manager, yet the tweens they start are counted
 * and killed through it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace {

class UiTweensTest : public uitest::UiTest {
protected:
    TweenManager tweens{loop};
    scene::GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRect("Badge", canvas, {0, 0}, {100, 100});
    Image& image = rect.GetGameObject().AddComponent<Image>();
    scene::Transform& transform = rect.GetTransform();
};

} // namespace

TEST_F(UiTweensTest, FadesAndMovesEndExactlyOnTheirEndValues) {
    image.SetColor({1, 0.5f, 0, 1});
    TweenAlpha(image, 0.25f, 0.5f).SetEase(Ease::Linear);
    TweenAnchoredPosition(rect, {40, -20}, 0.5f);
    auto& group = canvas.AddComponent<CanvasGroup>();
    TweenAlpha(group, 0, 0.3f);

    loop.Step(0.25f);
    // Halfway through a linear fade from 1 to 0.25: 1 - 0.75 / 2 = 0.625.
    EXPECT_FLOAT_EQ(image.GetAlpha(), 0.625f);
    EXPECT_EQ(glm::vec3(image.GetColor()), glm::vec3(1, 0.5f, 0)); // only the alpha moves
    // Brings the time to 0.55 s, past the longest tween of 0.5 s. The values must land exactly on
    // their ends without overshooting, hence the exact comparisons below.
    loop.StepFrames(3, 0.1f);
    EXPECT_EQ(image.GetAlpha(), 0.25f);
    EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(40, -20));
    EXPECT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(UiTweensTest, KillingTheTransformStopsEveryMovementAndLeavesTheFades) {
    TweenScale(transform, 0.7f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    TweenAnchoredPosition(rect, {100, 0}, 1.0f);
    TweenLocalRotationBy(transform, {0, 0, 360}, 1.0f)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);
    Tween fade = TweenColor(image, {0, 0, 0, 1}, 1.0f);
    loop.Step(0.5f);
    EXPECT_TRUE(tweens.IsTweening(&transform));

    // Scale, anchored position and rotation share the transform as their target, which makes
    // three. The colour tween is filed under the image and goes on.
    EXPECT_EQ(tweens.Kill(&transform), 3);
    const glm::vec3 scale = transform.GetLocalScale();
    loop.Step(0.2f);
    EXPECT_EQ(transform.GetLocalScale(), scale);
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_EQ(tweens.Kill(&image), 1);
}

// From 350 to 10 degrees is 20 degrees forwards, so the halfway point is 0; interpolating the
// plain numbers would pass through 180.
TEST_F(UiTweensTest, RotationToEulerAnglesTakesTheShortWay) {
    transform.SetLocalEulerAngles({0, 0, 350});
    TweenLocalRotation(transform, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    const auto near = [&](float z) {
        return std::abs(glm::dot(transform.GetLocalRotation(), scene::EulerDegreesToQuat({0, 0, z}))) >
               0.99999f;
    };
    loop.Step(0.5f);
    EXPECT_TRUE(near(0)); // through 0, not through 180
    loop.Step(0.5f);
    EXPECT_TRUE(near(10));
}

TEST_F(UiTweensTest, DestroyingTheTargetKillsItsTweens) {
    int kills = 0;
    // Loops without end, so it cannot finish by itself before the target is destroyed.
    TweenScale(transform, 2.0f, 1.0f).SetLoops(-1).OnKill([&] { ++kills; });
    TweenAlpha(image, 0, 1.0f).OnKill([&] { ++kills; });
    loop.Step(0.1f);
    scene.Destroy(rect.GetGameObject());
    loop.Step(0.1f); // destroyed at the end of this frame
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(tweens.Count(), 0u);
    loop.StepFrames(3); // nothing writes to the freed object (ASan would tell)
}

TEST_F(UiTweensTest, ScrollViewTweensItsVerticalPosition) {
    RectTransform& viewport = MakeRect("Viewport", canvas, {0, 0}, {500, 400});
    RectTransform& content = MakeRect("Content", viewport.GetGameObject(), {0, -1000}, {500, 1400});
    auto& scroll = viewport.GetGameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    TweenVerticalNormalizedPosition(scroll, 0, 0.5f);
    loop.StepSeconds(0.5, 0.1f);
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 0);
    EXPECT_FALSE(tweens.IsTweening(&scroll));
}
