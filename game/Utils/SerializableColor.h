/*
 * Pairs four plain floats with a record that maps each to its JSON key, and converts to and from
 * glm::vec4 component by component. Nothing is clamped on the way, so values outside 0 to 1 pass
 * through unchanged.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <glm/vec4.hpp>

namespace game {

// A colour of four floats (0 to 1) that travels in JSON as "r", "g", "b" and "a".
struct SerializableColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Opaque white.
    SerializableColor() = default;
    SerializableColor(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    explicit SerializableColor(const glm::vec4& color) : r(color.r), g(color.g), b(color.b), a(color.a) {}

    glm::vec4 GetColor() const { return {r, g, b, a}; }

    // Compares the floats exactly, with no tolerance for rounding; a NaN component makes a colour
    // unequal even to itself.
    bool operator==(const SerializableColor&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<SerializableColor>("SerializableColor",
                                                       engine::json::Member("r", &SerializableColor::r),
                                                       engine::json::Member("g", &SerializableColor::g),
                                                       engine::json::Member("b", &SerializableColor::b),
                                                       engine::json::Member("a", &SerializableColor::a));
    }
};

} // namespace game
