#include "engine/camera/VirtualCamera.h"

#include <algorithm>

namespace engine::camera {

namespace {

thread_local std::vector<std::shared_ptr<VirtualCamera*>> enabledVirtualCameras;
thread_local std::uint64_t nextActivation = 1;

} // namespace

namespace detail {
const std::vector<std::shared_ptr<VirtualCamera*>>& EnabledVirtualCameras() {
    return enabledVirtualCameras;
}
} // namespace detail

VirtualCamera::~VirtualCamera() {
    Unregister();
}

void VirtualCamera::OnEnable() {
    if (!_slot) {
        _activation = nextActivation++;
        _slot = std::make_shared<VirtualCamera*>(this);
        enabledVirtualCameras.push_back(_slot);
    }
}

void VirtualCamera::OnDisable() {
    Unregister();
}

void VirtualCamera::Unregister() {
    if (_slot) {
        *_slot = nullptr;
        std::erase(enabledVirtualCameras, _slot);
        _slot.reset();
    }
}

} // namespace engine::camera
