#pragma once

#include <glm/glm.hpp>

namespace engine::physics {

// A half-line from an origin along a unit direction.
struct Ray {
    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(const glm::vec3& origin, const glm::vec3& direction)
        : Origin(origin), Direction(glm::length(direction) > 0.0f ? glm::normalize(direction) : direction) {}

    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }

    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
};

} // namespace engine::physics
