/*
 * Checks EvaluateEase in three ways: against known values of the curves at chosen times, against
 * the height of the OutBack overshoot, and against rules that the listed curves share at, beyond
 * and just inside the ends of the 0 to 1 range. The shared rules run over a table written out by
 * hand, so a curve added to Ease is covered there once it is added to that table too. The tests
 * keep no state between them and can run in any order.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr Ease AllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

} // namespace

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An out curve is the in curve turned round, so at 0.5 the pair sums to 1: InSine 0.2929 and
    // OutSine 0.7071. An in-out curve at 0.25 is usually half the in curve at 0.5, as 0.25 / 2 =
    // 0.125 for quad. InOutBack and InOutElastic do not follow that halving, so their values can't
    // be derived from the rows above them. 1 / 2.75 is where OutBounce first touches 1, a seam
    // between two pieces of the curve.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, OutBackOvershootsByAboutTenPercent) {
    float peak = 0;
    // Samples every 0.001, which can miss the true peak by a little; the tolerance below covers
    // that.
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 1000.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 5e-4f);
}

TEST(EaseTest, EveryEaseIsExactAtTheEndsClampedOutsideAndContinuous) {
    for (Ease ease : AllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Exact equality matters because a plain formula can miss the ends: 1 - 2^(-10t), which
        // gives the OutExpo value above, is 0.99902 at t = 1.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
        // No jump next to the ends or at the middle, where the in-out curves switch halves.
        EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.0f, 0.01f);
        // The tolerance is far wider than the step in time because some curves are very steep
        // here: InCirc is already about 0.0014 short of 1 at this distance.
        EXPECT_NEAR(EvaluateEase(ease, 1 - 1e-6f), 1.0f, 0.01f);
        EXPECT_NEAR(EvaluateEase(ease, 0.5f - 1e-6f), EvaluateEase(ease, 0.5f + 1e-6f), 0.01f);
    }
}
