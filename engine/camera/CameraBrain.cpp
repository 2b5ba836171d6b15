/*
 * Drives the real camera's transform from the virtual cameras of its scene. A frame hook, held
 * while the component is enabled, runs UpdateCamera, which asks FindLive for the winner, starts or
 * advances a blend when needed, and writes the resulting pose.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine::camera {

void CameraBrain::OnEnable() {
    _hook = GetScene().GetLoop().AddHook(FramePhase::LateUpdate, [this] { UpdateCamera(); });
}

void CameraBrain::OnDisable() {
    GetScene().GetLoop().RemoveHook(_hook);
    _hook = 0;
}

VirtualCamera* CameraBrain::FindLive() const {
    VirtualCamera* best = nullptr;
    for (const auto& slot : EnabledList<VirtualCamera>::All()) {
        VirtualCamera* candidate = *slot;
        // The list can hold empty slots and cameras of other scenes.
        if (!candidate || &candidate->GetScene() != &GetScene()) {
            continue;
        }
        if (!best || candidate->GetPriority() > best->GetPriority() ||
            (candidate->GetPriority() == best->GetPriority() &&
             candidate->GetActivationOrder() > best->GetActivationOrder())) {
            best = candidate;
        }
    }
    return best;
}

void CameraBrain::UpdateCamera() {
    scene::Transform& transform = GetTransform();
    VirtualCamera* live = FindLive();
    if (!live) {
        _live.Reset();
        // Makes the next live camera a jump rather than a blend from a stale pose.
        _hadLive = false;
        _blending = false;
        return;
    }
    if (live != _live.Get()) {
        const bool jump = !_hadLive || _blendSeconds <= 0.0f || live->IsDampingCancelled();
        _live = live;
        _hadLive = true;
        _blending = !jump;
        _blendElapsed = 0.0f;
        // The start is the current pose, even in mid-blend, so a further switch continues from
        // where the camera is.
        _fromPosition = transform.GetPosition();
        _fromRotation = transform.GetRotation();
    } else if (_blending) {
        _blendElapsed += GetScene().GetLoop().Time().DeltaTime();
    }
    // Also ends a blend toward a camera that was already live; the flag must be read before it is
    // consumed below.
    if (live->IsDampingCancelled()) {
        _blending = false;
    }
    live->ConsumeCancelDamping();

    const scene::Transform& target = live->GetTransform();
    if (_blending && _blendElapsed < _blendSeconds) {
        const float t = _blendElapsed / _blendSeconds;
        // Smoothstep, flat at both ends: 0.5 s into a 2 s blend, t is 0.25 and eased 0.156.
        const float eased = t * t * (3.0f - 2.0f * t);
        transform.SetPosition(glm::mix(_fromPosition, target.GetPosition(), eased));
        transform.SetRotation(glm::normalize(glm::slerp(_fromRotation, target.GetRotation(), eased)));
        return;
    }
    _blending = false;
    transform.SetPosition(target.GetPosition());
    transform.SetRotation(target.GetRotation());
}

} // namespace engine::camera
