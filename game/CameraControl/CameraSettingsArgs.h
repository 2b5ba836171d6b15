#pragma once

namespace game {

struct CameraSettingsArgs {
    // The layers the main camera shows (bit n: layer n).
    int CullingMask = 0;
};

} // namespace game
