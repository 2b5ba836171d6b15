/*
 * Stores a 2D vector as two floats with a record naming their JSON keys, and converts to and from
 * glm::vec2 without changing the values.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <glm/vec2.hpp>

namespace game {

// A 2D vector that travels in JSON as "x" and "y".
struct SerializableVector2 {
    float x = 0.0f;
    float y = 0.0f;

    SerializableVector2() = default;
    SerializableVector2(float xValue, float yValue) : x(xValue), y(yValue) {}
    explicit SerializableVector2(const glm::vec2& vector) : x(vector.x), y(vector.y) {}

    glm::vec2 GetVector() const { return {x, y}; }

    // Exact float comparison: 0.0 equals -0.0, and values a rounding error apart are different.
    bool operator==(const SerializableVector2&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<SerializableVector2>("SerializableVector2",
                                                         engine::json::Member("x", &SerializableVector2::x),
                                                         engine::json::Member("y", &SerializableVector2::y));
    }
};

} // namespace game
