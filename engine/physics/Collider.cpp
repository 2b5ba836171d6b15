/*
 * Finds where a ray enters a box or a sphere. OnEnable adds a collider to the list that RaycastAll
 * walks and OnDisable takes it out. The box is tested in local space, where its faces line up with
 * the axes, and the sphere in world space; both report distance, point and normal in world space.
 */
#include "engine/physics/Collider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

void Collider::OnEnable() {
    _enabled.Add(*this);
}

void Collider::OnDisable() {
    _enabled.Remove();
}

std::optional<SurfaceHit> BoxCollider::Intersect(const Ray& ray) const {
    const glm::mat4 localToWorld = GetTransform().GetLocalToWorldMatrix();
    const glm::mat4 worldToLocal = glm::inverse(localToWorld);
    // The ray is affine, so its parameter stays the world distance in local space.
    const glm::vec3 origin = glm::vec3(worldToLocal * glm::vec4(ray.Origin, 1.0f));
    // With w = 0 the translation does not touch the direction. The result must not be normalised:
    // at scale 2 a unit direction becomes 0.5 long, which makes up for the halved local distances.
    const glm::vec3 direction = glm::vec3(worldToLocal * glm::vec4(ray.Direction, 0.0f));
    const glm::vec3 low = _center - _size * 0.5f;
    const glm::vec3 high = _center + _size * 0.5f;

    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    // Each axis gives the span in which the ray is between two opposite faces; the box is hit
    // where all spans overlap. For a unit box at the origin and a ray from z = -5 along +z, the z
    // span is 4.5 to 5.5, so enter is 4.5 on axis 2.
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces would divide by almost zero; it either misses outright or
        // is not limited by this axis.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / direction[axis];
        float t2 = (high[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
        }
        leave = std::min(leave, t2);
    }
    if (enterAxis < 0 || enter > leave || enter <= 0.0f) {
        return std::nullopt; // missed, behind, or starting inside
    }
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    // The inverse transpose keeps the normal perpendicular to its face under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(localToWorld)));
    SurfaceHit hit;
    hit.Distance = enter;
    hit.Point = ray.GetPoint(enter);
    hit.Normal = glm::normalize(normalMatrix * localNormal);
    return hit;
}

std::optional<SurfaceHit> SphereCollider::Intersect(const Ray& ray) const {
    const scene::Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.GetLossyScale());
    const float radius = _radius * std::max({scale.x, scale.y, scale.z});
    const glm::vec3 center = transform.TransformPoint(_center);
    const glm::vec3 offset = ray.Origin - center;
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f) {
        return std::nullopt; // starting inside or on the surface
    }
    // Solves t² + 2bt + c = 0, which relies on a unit direction. From 3 units away, aimed at the
    // centre of a sphere of radius 0.5: c = 8.75, b = -3, the discriminant is 0.25 and the
    // distance 2.5.
    const float b = glm::dot(offset, ray.Direction);
    const float discriminant = b * b - c;
    if (discriminant < 0.0f || glm::dot(ray.Direction, ray.Direction) == 0.0f) {
        return std::nullopt;
    }
    const float distance = -b - std::sqrt(discriminant);
    // As c is positive both roots have the same sign, so a negative near root means the whole
    // sphere lies behind the origin.
    if (distance < 0.0f) {
        return std::nullopt;
    }
    SurfaceHit hit;
    hit.Distance = distance;
    hit.Point = ray.GetPoint(distance);
    hit.Normal = glm::normalize(hit.Point - center);
    return hit;
}

} // namespace engine::physics
