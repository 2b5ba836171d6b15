/*
 * Maps linear progress to eased progress with closed-form curves. EvaluateEase settles both ends
 * first, so its formulas run only for t strictly between 0 and 1, then picks one by enum value.
 * The polynomial families share Power, OutPower and InOutPower, and the three bounce curves are
 * all built from OutBounce. Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
constexpr float BackC3 = BackC1 + 1.0f;
// Gives the sine a period of 3 in units of 10t. At t = 1 InElastic has the phase -0.75 * 2pi/3 =
// -pi/2, so the curve meets 1 there.
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

float OutPower(float t, int n) {
    return 1 - Power(1 - t, n);
}

float InOutPower(float t, int n) {
    if (t < 0.5f) {
        return Power(2, n - 1) * Power(t, n);
    }
    return 1 - Power(-2 * t + 2, n) / 2;
}

// Four parabolas that touch 1 where they join. Each shift centres t on its arc and the added
// constant is that arc's lowest point: at t = 2/2.75 the second arc gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1) {
        return n1 * t * t;
    }
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    if (!(t > 0)) {
        return 0; // also NaN
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
        return Power(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return Power(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return Power(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return Power(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // Near t = 0 this tends to 2^-10, about 0.001; the early return above supplies the exact
        // 0.
        return std::exp2(10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
        // Dips below 0 first: t = 0.5 gives about -0.088.
        return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack:
        return 1 + BackC3 * Power(t - 1, 3) + BackC1 * Power(t - 1, 2);
    case Ease::InOutBack:
        return t < 0.5f ? (Power(2 * t, 2) * ((BackC2 + 1) * 2 * t - BackC2)) / 2
                        : (Power(2 * t - 2, 2) * ((BackC2 + 1) * (2 * t - 2) + BackC2) + 2) / 2;
    case Ease::InElastic:
        return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * ElasticC4);
    case Ease::OutElastic:
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ElasticC4) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * ElasticC5)) / 2
                        : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * ElasticC5)) / 2 + 1;
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then plays as linear.
    return t;
}

} // namespace engine
