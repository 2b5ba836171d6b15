#pragma once

#include "engine/events/EnabledList.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::camera {

// A pose for the real camera: its object's world position and rotation. A CameraBrain on the real
// camera follows the live virtual camera: the enabled one (on an active object) with the highest
// priority, the most recently enabled among equals. Switch cameras by activating and deactivating their
// objects (or enabling the components).
class VirtualCamera : public scene::Component {
public:
    explicit VirtualCamera(int priority = 10) : _priority(priority) {}

    int GetPriority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // The brain jumps to this camera the next time it follows it, instead of blending or damping; the
    // flag is used up then.
    void CancelDamping() { _cancelDamping = true; }
    bool IsDampingCancelled() const { return _cancelDamping; }

    void OnEnable() override;
    void OnDisable() override;

    // Brain internals.
    std::uint64_t GetActivationOrder() const { return _activation; }
    void ConsumeCancelDamping() { _cancelDamping = false; }

private:
    int _priority;
    bool _cancelDamping = false;
    std::uint64_t _activation = 0;
    EnabledList<VirtualCamera> _enabled;
};

} // namespace engine::camera
