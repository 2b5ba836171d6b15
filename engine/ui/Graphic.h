#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

class Canvas;
class RectTransform;

// Something drawn on a canvas: an image, a label, a caret. It belongs to its nearest canvas.
//
// Visible (IsVisible): the component is enabled on an active object, every canvas from it up is
// enabled, and both its colour's alpha and the combined canvas-group alpha are above 0.
// Hit-testable (see EventSystem): with RaycastTarget on, it is hit where its rectangle covers the point
// and IsRaycastLocationValid accepts it, provided its canvas has an enabled GraphicRaycaster and no
// canvas group above blocks raycasts. Alpha plays no part in hit-testing.
class Graphic : public scene::Component {
public:
    // RGBA, each 0..1; opaque white by default.
    glm::vec4 GetColor() const { return _color; }
    virtual void SetColor(glm::vec4 color) { _color = color; }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(glm::vec4(glm::vec3(_color), alpha)); }
    bool GetRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The RectTransform on the same object, or nullptr.
    RectTransform* GetRectTransform() const;
    // The nearest canvas on this object or above it, or nullptr.
    Canvas* GetCanvas() const;
    bool IsVisible() const;
    // A finer hit test inside the rectangle (a sprite's transparent pixels, for example); true by default.
    virtual bool IsRaycastLocationValid(glm::vec2 /*screenPoint*/) const { return true; }

private:
    glm::vec4 _color{1.0f};
    mutable std::uint64_t _rectVersion = 0; // the scene structure _rect was found in
    mutable RectTransform* _rect = nullptr;
    bool _raycastTarget = true;
};

} // namespace engine::ui
