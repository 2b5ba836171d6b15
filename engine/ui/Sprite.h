#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine::ui {

// A picture, as far as layout and slicing need it: its size in pixels, its nine-slice borders in pixels
// (left, bottom, right, top) and how many of its pixels make one unit. No pixels are kept.
struct Sprite {
    std::string Name;
    glm::vec2 Size{0.0f};
    glm::vec4 Border{0.0f};
    float PixelsPerUnit = 100.0f;

    bool HasBorder() const { return Border != glm::vec4(0.0f); }
    // The smallest size the borders allow, in pixels: (left + right, bottom + top).
    glm::vec2 MinSize() const { return {Border.x + Border.z, Border.y + Border.w}; }
};

using SpriteHandle = std::shared_ptr<const Sprite>;

inline SpriteHandle MakeSprite(std::string name, glm::vec2 size, glm::vec4 border = glm::vec4(0.0f),
                               float pixelsPerUnit = 100.0f) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), size, border, pixelsPerUnit});
}

} // namespace engine::ui
