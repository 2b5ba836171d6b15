#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::ui {

class Canvas;
class RectTransform;

// Something drawn on a canvas: an image, a label, a caret. It belongs to its nearest canvas.
//
// Visible (IsVisible): the component is enabled on an active object, every canvas from it up is
// enabled, and both its colour's alpha and the combined canvas-group alpha are above 0.
// Hit-testable (see EventSystem): with RaycastTarget on, between OnEnable and OnDisable, it is hit where
// its rectangle covers the point and IsRaycastLocationValid accepts it, provided its canvas has an
// enabled GraphicRaycaster and no canvas group above blocks raycasts. Alpha plays no part in hit-testing.
// The graphics that can take rays (RaycastTarget on, between OnEnable and OnDisable) are kept in a list
// per thread (RaycastTargets), so that hit tests need not walk the scene.
class Graphic : public scene::Component {
public:
    ~Graphic() override;

    // RGBA, each 0..1; opaque white by default.
    glm::vec4 GetColor() const { return _color; }
    virtual void SetColor(glm::vec4 color) { _color = color; }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(glm::vec4(glm::vec3(_color), alpha)); }
    bool GetRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target);

    // The RectTransform on the same object, or nullptr.
    RectTransform* GetRectTransform() const;
    // The nearest canvas on this object or above it, or nullptr.
    Canvas* GetCanvas() const;
    bool IsVisible() const;
    // A finer hit test inside the rectangle (a sprite's transparent pixels, for example); true by default.
    virtual bool IsRaycastLocationValid(glm::vec2 /*screenPoint*/) const { return true; }

    void OnEnable() final;
    void OnDisable() final;

    // This thread's graphics with RaycastTarget on that are between OnEnable and OnDisable, of every
    // scene, in no particular order.
    static const std::vector<Graphic*>& RaycastTargets();

private:
    static constexpr std::size_t Unlisted = static_cast<std::size_t>(-1);
    // Lists or unlists the graphic as its target flag and enabled state say.
    void UpdateListing();

    std::size_t _targetIndex = Unlisted; // position in RaycastTargets

    glm::vec4 _color{1.0f};
    mutable std::uint64_t _rectVersion = 0; // the scene structure _rect was found in
    mutable RectTransform* _rect = nullptr;
    bool _raycastTarget = true;
};

} // namespace engine::ui
