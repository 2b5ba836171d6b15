#pragma once

#include <functional>

namespace engine {

// The standard easing curves. Each maps progress 0..1 to eased progress, exactly 0 at 0 and exactly 1
// at 1; the back and elastic curves overshoot in between (OutBack peaks at about 1.1).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that sets none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// A custom curve: progress 0..1 in, eased progress out. Used as given, also at the ends (a curve that
// does not return 1 at 1 does not end on the tween's end value).
using EaseCurve = std::function<float(float)>;

// Eased progress for `t`, clamped to 0..1 first.
float EvaluateEase(Ease ease, float t);

} // namespace engine
