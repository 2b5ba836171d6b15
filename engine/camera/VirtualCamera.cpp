/*
 * Numbers virtual cameras as they are enabled, letting CameraBrain settle equal priorities by the
 * latest.
 */
#include "engine/camera/VirtualCamera.h"

namespace engine::camera {

namespace {

thread_local std::uint64_t nextActivation = 1;

} // namespace

void VirtualCamera::OnEnable() {
    if (_enabled.Add(*this)) {
        _activation = nextActivation++;
    }
}

void VirtualCamera::OnDisable() {
    _enabled.Remove();
}

} // namespace engine::camera
