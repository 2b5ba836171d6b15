/*
 * Ties a virtual camera to the room's camera controller, which then drives it through Show and
 * Hide.
 */
#include "game/CameraControl/CameraObjectInstance.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "game/CameraControl/CameraController.h"

namespace game {

void CameraObjectInstance::Inject(engine::di::Injector& injector) {
    // A camera set in the editor wins over the one on the same object.
    if (!_virtualCamera) {
        _virtualCamera = GetGameObject().GetComponent<engine::camera::VirtualCamera>();
    }
    CameraController* controller = injector.Resolve<CameraController>();
    // Must come before the registration: registering the Default camera can show it at once, and a
    // later Hide would undo that.
    Hide();
    controller->RegisterCamera(_cameraType, *this);
}

void CameraObjectInstance::Show() {
    if (engine::camera::VirtualCamera* camera = VCam()) {
        camera->GetGameObject().SetActive(true);
        camera->CancelDamping();
    }
}

void CameraObjectInstance::Hide() {
    if (engine::camera::VirtualCamera* camera = VCam()) {
        camera->GetGameObject().SetActive(false);
    }
}

} // namespace game
