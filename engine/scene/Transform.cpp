/*
 * Converts between Euler angles and quaternions and derives world values from local ones. World
 * reads recurse up the parents and cache nothing, so a changed ancestor shows at once and deep
 * objects cost more. World setters go the other way: they undo the parent's world value and store
 * only the local result.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::scene {

namespace {

// fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative angle plus 360 can
// round to exactly 360, which the last test turns into 0.
float NormalizeDegrees(float degrees) {
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) {
        result += 360.0f;
    }
    if (result >= 360.0f) {
        result -= 360.0f;
    }
    return result;
}

} // namespace

glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEulerDegrees(const glm::quat& rotation) {
    // m[column][row]; for R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x,
    // R(1,0) = cos x sin z, R(1,1) = cos x cos z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element just past 1, where asin would give NaN.
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Beyond about 89.2 degrees of X, cos x is so small that both atan2 arguments nearly vanish.
    // Only the difference of Y and Z counts at +90: (90, 30, 10) reads back as (90, 20, 0).
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: Y and Z turn about the same axis; put it all in Y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
            NormalizeDegrees(glm::degrees(z))};
}

Transform* Transform::GetParent() const {
    GameObject* parent = _owner->GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
}

glm::mat4 Transform::GetLocalMatrix() const {
    // Points are scaled first, then rotated, then moved; another order would let the scale or
    // rotation alter the offset.
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), _localPosition);
    matrix *= glm::mat4_cast(_localRotation);
    return glm::scale(matrix, _localScale);
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLocalToWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
}

glm::vec3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

// Inverts the parent's world matrix, so no ancestor may have a zero scale.
void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = GetParent();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? glm::normalize(parent->GetRotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = GetParent();
    // World is parent * local, so the parent is undone on the left: under a parent turned 90 about
    // Y, a world turn of 120 is stored as 30.
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * rotation : rotation);
}

glm::vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    // The w of 1 makes the translation count.
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

} // namespace engine::scene
