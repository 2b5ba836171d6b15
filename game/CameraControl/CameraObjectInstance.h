#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/CameraControl/CameraType.h"

namespace game {

class CameraController;

// One virtual camera of the room. When injected it hides its camera and registers itself with the
// camera controller under its type.
class CameraObjectInstance : public engine::scene::Component {
public:
    // Editor values. Without a virtual camera set, the one on the same object is taken when injected.
    void SetCameraType(CameraType type) { _cameraType = type; }
    CameraType GetCameraType() const { return _cameraType; }
    void SetVirtualCamera(engine::camera::VirtualCamera* camera) { _virtualCamera = camera; }

    engine::camera::VirtualCamera* VCam() const { return _virtualCamera.Get(); }

    void Inject(engine::di::Injector& injector) override;

    // Activates the virtual camera's object and cancels its damping, so the real camera jumps to it.
    void Show();
    // Deactivates the virtual camera's object.
    void Hide();

private:
    CameraType _cameraType = CameraType::None;
    engine::scene::Handle<engine::camera::VirtualCamera> _virtualCamera;
};

} // namespace game
