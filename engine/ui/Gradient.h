#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

struct GradientColorKey {
    glm::vec3 Color{1.0f};
    float Time = 0; // 0..1 along the gradient
};

struct GradientAlphaKey {
    float Alpha = 1;
    float Time = 0;
};

// Colour and alpha along 0..1, from keys. Between two keys the value is interpolated linearly; before
// the first key and after the last it is the nearest key's. Without keys: white, opaque. Key times are
// clamped to 0..1 and the keys kept in time order (equal times in the order given).
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    const std::vector<GradientColorKey>& GetColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& GetAlphaKeys() const { return _alphaKeys; }
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    glm::vec4 Evaluate(float time) const;

    friend bool operator==(const Gradient& a, const Gradient& b);

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

// A colour gradient laid over the graphic on the same object (a renderer multiplies the graphic's
// colour by it), along its width (Horizontal, left to right) or height (Vertical, bottom to top).
class GradientEffect : public scene::Component {
public:
    enum class Direction { Horizontal, Vertical };

    const Gradient& GetGradient() const { return _gradient; }
    void SetGradient(Gradient gradient) { _gradient = std::move(gradient); }
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) { _direction = direction; }

private:
    Gradient _gradient;
    Direction _direction = Direction::Horizontal;
};

} // namespace engine::ui
