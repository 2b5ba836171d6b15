#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

// An axis-aligned rectangle: X and Y of its lower-left corner, then its width and height. Screen
// rectangles are in pixels with the origin at the lower-left corner of the screen and Y up.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Size() const { return {Width, Height}; }
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // Edges included.
    bool Contains(glm::vec2 point) const {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine::ui
