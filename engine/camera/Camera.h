#pragma once

#include "engine/events/EnabledList.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine::camera {

// A perspective camera at its object's position and rotation, looking along the object's forward axis
// (+Z) with +Y up and +X right. Nothing is drawn; it keeps what a renderer and picking need.
//
// Coordinates:
// - screen: pixels of the camera's output, origin at the bottom-left corner, y up; the output is
//   PixelWidth x PixelHeight (default 1080 x 1920, a portrait phone; the composition root sets the real
//   screen size);
// - viewport: (0, 0) bottom-left to (1, 1) top-right of the output; z is the distance in front of the
//   camera along its forward axis (negative behind it).
// The projection is symmetric, with the vertical field of view FieldOfView (degrees, default 60) and the
// horizontal one following the aspect ratio PixelWidth / PixelHeight. The object's scale is ignored.
class Camera : public scene::Component {
public:
    // All 32 layers.
    static constexpr int EverythingMask = -1;

    explicit Camera(bool isMainCamera = false) : _isMain(isMainCamera) {}

    // The first enabled camera marked as main on this thread (in the order they were enabled), or
    // nullptr.
    static Camera* Main();

    bool IsMainCamera() const { return _isMain; }
    void SetMainCamera(bool isMain) { _isMain = isMain; }

    float GetFieldOfView() const { return _fieldOfView; }
    // Clamped to [1, 179] degrees.
    void SetFieldOfView(float degrees);
    float GetNearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance > 0.0f ? distance : _near; }
    float GetFarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance > _near ? distance : _far; }

    // The layers it shows (bit n: layer n).
    int GetCullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool ShowsLayer(int layer) const { return (static_cast<unsigned>(_cullingMask) >> layer) & 1u; }

    int GetPixelWidth() const { return _pixelWidth; }
    int GetPixelHeight() const { return _pixelHeight; }
    // Ignored unless both are positive.
    void SetPixelSize(int width, int height);
    float GetAspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

    // The ray from the near plane through the point, away from the camera.
    physics::Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    physics::Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    // x, y in pixels; z as for the viewport.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    glm::vec2 ScreenToViewportPoint(const glm::vec2& screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isMain;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    int _cullingMask = EverythingMask;
    int _pixelWidth = 1080;
    int _pixelHeight = 1920;
    EnabledList<Camera> _enabled;
};

} // namespace engine::camera
