#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/CameraControl/CameraType.h"

#include <map>

namespace engine::camera {
class VirtualCamera;
}

namespace game {

class CameraObjectInstance;

// Keeps exactly one of the room's virtual cameras live, by type. The camera objects register themselves
// when they are injected; the screens switch between them.
class CameraController : public engine::scene::Component {
public:
    // A second object of a registered type is refused with an error and stays hidden. Registering the
    // Default camera switches to it at once.
    void RegisterCamera(CameraType type, CameraObjectInstance& instance);
    // Hides the current type's camera and shows the new type's. A type without a registered camera
    // leaves none live until the next switch.
    void SwitchActiveCamera(CameraType type);
    // The virtual camera of that type, or nullptr for None and for a type without a camera.
    engine::camera::VirtualCamera* GetCamera(CameraType type) const;

    CameraType GetCurrentActiveCameraType() const { return _currentActiveCameraType; }

private:
    CameraObjectInstance* Find(CameraType type) const;

    std::map<CameraType, engine::scene::Handle<CameraObjectInstance>> _cameraObjects;
    CameraType _currentActiveCameraType = CameraType::None;
};

} // namespace game
