/*
 * Writes the main camera's culling mask, with the reset taking the same path as a custom setting.
 */
#include "game/CameraControl/CameraSettingsController.h"

#include "engine/camera/Camera.h"

namespace game {

void CameraSettingsController::SetCameraSettings(const CameraSettingsArgs& args) {
    if (engine::camera::Camera* camera = engine::camera::Camera::Main()) {
        // Layer 8 adds bit 256, so a mask of 3 becomes 259.
        camera->SetCullingMask(args.CullingMask | (1 << CameraRigLayer));
    }
}

void CameraSettingsController::ResetCameraSettings() {
    SetCameraSettings(CameraSettingsArgs{AllLayersMask});
}

} // namespace game
