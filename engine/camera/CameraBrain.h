#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::camera {

// Moves its object (the real camera) to the live virtual camera of its scene once per frame, after
// every component's LateUpdate (a frame-loop LateUpdate hook added when it is enabled).
//
// When the live camera changes, the brain blends from where the camera is to the new one over
// BlendSeconds of scaled time (default 2; position and rotation, eased in and out), then follows it
// exactly. It jumps instead when the blend time is 0, when there was no live camera before, or when
// the new camera's damping was cancelled (VirtualCamera::CancelDamping). Without a live camera the
// camera stays where it is.
class CameraBrain : public scene::Component {
public:
    float GetBlendSeconds() const { return _blendSeconds; }
    void SetBlendSeconds(float seconds) { _blendSeconds = seconds < 0.0f ? 0.0f : seconds; }

    // The camera it follows, or nullptr.
    VirtualCamera* GetLiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }

    void OnEnable() override;
    void OnDisable() override;

    // Picks the live camera and moves the camera; runs by itself each frame.
    void UpdateCamera();

private:
    VirtualCamera* FindLive() const;

    float _blendSeconds = 2.0f;
    scene::Handle<VirtualCamera> _live;
    bool _hadLive = false;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    glm::vec3 _fromPosition{0.0f};
    glm::quat _fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    FrameLoop::HookId _hook = 0;
};

} // namespace engine::camera
