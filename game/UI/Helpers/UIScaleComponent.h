#pragma once

#include "engine/scene/Component.h"

namespace game {

// A UI scale factor by the screen's shape: the minimum scale on a screen less tall than the comparison
// factor (3:2 with the defaults), else the maximum.
class UIScaleComponent : public engine::scene::Component {
public:
    // Editor values.
    void SetMinScale(float scale) { _minScale = scale; }
    void SetMaxScale(float scale) { _maxScale = scale; }
    void SetScaleComparisonFactor(float factor) { _scaleComparisonFactor = factor; }

    // `_minScale` when comparison factor x screen width > screen height, else `_maxScale`.
    float ScaleUI() const;

private:
    float _minScale = 0.8f;
    float _maxScale = 1.0f;
    float _scaleComparisonFactor = 1.5f;
};

} // namespace game
