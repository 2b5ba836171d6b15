#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine::render {

enum class OutlineMode {
    // Around the whole mesh, also where other objects hide it.
    All,
    // Only around the parts of the mesh that are visible.
    VisibleOnly,
};

// An outline drawn around its object's meshes while enabled.
class MeshOutline : public scene::Component {
public:
    // Screen pixels, 0 or more (default 2).
    float GetWidth() const { return _width; }
    void SetWidth(float width) { _width = width > 0.0f ? width : 0.0f; }
    // RGBA, default opaque white.
    glm::vec4 GetColor() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    OutlineMode GetMode() const { return _mode; }
    void SetMode(OutlineMode mode) { _mode = mode; }

private:
    float _width = 2.0f;
    glm::vec4 _color{1.0f};
    OutlineMode _mode = OutlineMode::All;
};

} // namespace engine::render
