#include "game/UI/Helpers/UIScaleComponent.h"

#include "engine/platform/Platform.h"

namespace game {

float UIScaleComponent::ScaleUI() const {
    const engine::platform::Screen& screen = engine::platform::Platform::Current().GetScreen();
    // With the defaults, 1920x1080 compares 2880 with 1080 and gives 0.8; 1080x1920 compares 1620
    // with 1920 and gives 1.0.
    return _scaleComparisonFactor * static_cast<float>(screen.Width()) > static_cast<float>(screen.Height())
               ? _minScale
               : _maxScale;
}

} // namespace game
