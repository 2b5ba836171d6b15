/*
 * Converts points between world, viewport and screen for a perspective camera. The screen
 * functions scale by the pixel size and leave the projection to the viewport functions, which work
 * in camera space with the tangent of half the vertical field of view. Enabling a camera puts it
 * on the list that Main searches.
 */
#include "engine/camera/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::camera {

Camera* Camera::Main() {
    for (const auto& slot : EnabledList<Camera>::All()) {
        if (*slot && (*slot)->IsMainCamera()) {
            return *slot;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    _enabled.Add(*this);
}

void Camera::OnDisable() {
    _enabled.Remove();
}

void Camera::SetFieldOfView(float degrees) {
    _fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetPixelSize(int width, int height) {
    // Both sizes serve as divisors, in GetAspect and ScreenToViewportPoint, so zero must not get
    // in.
    if (width > 0 && height > 0) {
        _pixelWidth = width;
        _pixelHeight = height;
    }
}

glm::vec2 Camera::ScreenToViewportPoint(const glm::vec2& screenPoint) const {
    return {screenPoint.x / static_cast<float>(_pixelWidth),
            screenPoint.y / static_cast<float>(_pixelHeight)};
}

physics::Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

physics::Ray Camera::ViewportPointToRay(const glm::vec2& viewportPoint) const {
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    // Maps 0..1 to -1..1 on the plane one unit ahead; with z at 1, scaling by _near lands on the
    // near plane. The centre (0.5, 0.5) gives (0, 0, 1).
    const glm::vec3 local((viewportPoint.x * 2.0f - 1.0f) * tanHalf * GetAspect(),
                          (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const scene::Transform& transform = GetTransform();
    const glm::quat rotation = transform.GetRotation();
    return physics::Ray(transform.GetPosition() + rotation * (local * _near), rotation * local);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const scene::Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.GetRotation()) * (worldPoint - transform.GetPosition());
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    // A point level with the camera has no projection, so the centre with depth 0 stands in and
    // the division is avoided. With a 90 degree field of view, local y 1 at z 2 gives viewport y
    // 0.75.
    if (local.z == 0.0f) {
        return {0.5f, 0.5f, 0.0f};
    }
    const float x = local.x / (local.z * tanHalf * GetAspect());
    const float y = local.y / (local.z * tanHalf);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 viewport = WorldToViewportPoint(worldPoint);
    return {viewport.x * static_cast<float>(_pixelWidth), viewport.y * static_cast<float>(_pixelHeight),
            viewport.z};
}

} // namespace engine::camera
