/*
 * Maps each camera type to its registered object and tracks which type is current. Both explicit
 * switches and the registration of the Default camera go through SwitchActiveCamera, which hides
 * the old camera before it shows the new one.
 */
#include "game/CameraControl/CameraController.h"

#include "engine/log/Log.h"
#include "game/CameraControl/CameraObjectInstance.h"

#include <string>

namespace game {

namespace {
std::string NameOf(CameraType type) {
    if (auto name = engine::json::EnumName(type)) {
        return std::string(*name);
    }
    // Values without a name are logged as their number, for example 5 as "5".
    return std::to_string(static_cast<int>(type));
}
} // namespace

void CameraController::RegisterCamera(CameraType type, CameraObjectInstance& instance) {
    if (_cameraObjects.contains(type)) {
        engine::Log::Error("CameraType `{0}` is already registered!", NameOf(type));
        return;
    }
    _cameraObjects.emplace(type, &instance);
    if (type == CameraType::Default) {
        SwitchActiveCamera(CameraType::Default);
    }
}

void CameraController::SwitchActiveCamera(CameraType type) {
    // A repeated request must not hide and show the live camera again, as Show would also cancel
    // its damping.
    if (type == _currentActiveCameraType) {
        return;
    }
    if (CameraObjectInstance* current = Find(_currentActiveCameraType)) {
        current->Hide();
    }
    // Recorded even when no camera is found for the type, so the getter reports the requested
    // type.
    _currentActiveCameraType = type;
    if (CameraObjectInstance* next = Find(type)) {
        next->Show();
    }
}

engine::camera::VirtualCamera* CameraController::GetCamera(CameraType type) const {
    if (type == CameraType::None) {
        return nullptr;
    }
    CameraObjectInstance* instance = Find(type);
    return instance ? instance->VCam() : nullptr;
}

CameraObjectInstance* CameraController::Find(CameraType type) const {
    auto it = _cameraObjects.find(type);
    return it == _cameraObjects.end() ? nullptr : it->second.Get();
}

} // namespace game
