#pragma once

#include "game/CameraControl/CameraSettingsArgs.h"

#include <limits>

namespace game {

// Sets what the main camera shows. The layer of the virtual-camera rig always stays in the mask.
class CameraSettingsController {
public:
    // The layer the scene puts the virtual-camera rig on.
    static constexpr int CameraRigLayer = 8;
    // Every layer but the highest.
    static constexpr int AllLayersMask = std::numeric_limits<int>::max();

    // Without a main camera nothing changes.
    void SetCameraSettings(const CameraSettingsArgs& args);
    void ResetCameraSettings();
};

} // namespace game
