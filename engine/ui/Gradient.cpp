/*
 * Turns a position along a gradient into a colour by sampling two independent key lists, one for
 * colour and one for alpha. SetKeys passes both lists through Normalize, and Sample depends on
 * that, because its search assumes times in ascending order. Evaluate only reads, so the sorting
 * is paid for once per key change.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace engine::ui {

namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().Time) {
        return get(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The keys before this one all lie before time, so the first key at or past it closes the
        // segment. Keys at 0.2 and 0.6 with time 0.3 give t = 0.1 / 0.4 = 0.25. Where keys share a
        // time, the first of them supplies the value at exactly that time.
        if (time <= keys[i].Time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.Time - a.Time;
            const float t = span > 0 ? (time - a.Time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * t;
        }
    }
    return get(keys.back());
}

template <class Key> void Normalize(std::vector<Key>& keys) {
    for (Key& key : keys) {
        key.Time = std::clamp(key.Time, 0.0f, 1.0f);
    }
    // Clamping has to come first: times 1.5 and 1.2 both become 1, and the stable sort then leaves
    // them in the order given.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    Normalize(_colorKeys);
    Normalize(_alphaKeys);
}

glm::vec4 Gradient::Evaluate(float time) const {
    time = std::clamp(time, 0.0f, 1.0f);
    const glm::vec3 color =
        Sample(_colorKeys, time, glm::vec3(1.0f), [](const GradientColorKey& key) { return key.Color; });
    const float alpha = Sample(_alphaKeys, time, 1.0f, [](const GradientAlphaKey& key) { return key.Alpha; });
    return glm::vec4(color, alpha);
}

// Compares normalized keys exactly, so a key given at 1.5 matches one given at 1.
bool operator==(const Gradient& a, const Gradient& b) {
    auto sameColors =
        std::equal(a._colorKeys.begin(), a._colorKeys.end(), b._colorKeys.begin(), b._colorKeys.end(),
                   [](const GradientColorKey& x, const GradientColorKey& y) {
                       return x.Color == y.Color && x.Time == y.Time;
                   });
    auto sameAlphas =
        std::equal(a._alphaKeys.begin(), a._alphaKeys.end(), b._alphaKeys.begin(), b._alphaKeys.end(),
                   [](const GradientAlphaKey& x, const GradientAlphaKey& y) {
                       return x.Alpha == y.Alpha && x.Time == y.Time;
                   });
    return sameColors && sameAlphas;
}

} // namespace engine::ui
