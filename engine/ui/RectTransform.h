#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

class Canvas;

// The rectangle of a user-interface object, placed in the rectangle of its parent (the nearest ancestor
// with a RectTransform).
//
// - Anchors (minimum and maximum, fractions of the parent's rectangle) fix a reference area in the
//   parent; the size is that area's size plus SizeDelta. The pivot (a fraction of the object's own
//   rectangle) sits at the anchor reference point (the anchors interpolated at the pivot) plus
//   AnchoredPosition. OffsetMin and OffsetMax are the lower-left and upper-right corners relative to the
//   anchor corners; setting them changes AnchoredPosition and SizeDelta.
// - The rectangle of an object with a root canvas (see Canvas) is the screen: the screen's size in
//   pixels divided by the canvas's scale factor, whatever its anchors say. An object without a parent
//   rectangle and without a root canvas measures SizeDelta.
// - Screen rectangles (GetScreenRect) go up the parent chain: each level's pivot is placed as above and
//   scaled by the X and Y of the object's Transform local scale (about its pivot); the root canvas maps
//   one unit to ScaleFactor pixels from the screen's lower-left corner. The Transform's local position
//   and rotation play no part in user-interface geometry.
// Defaults: anchors and pivot at the centre (0.5, 0.5), anchored position 0, size delta (100, 100).
//
// Changing the size, anchors or pivot, and enabling or disabling the component, marks the layout of its
// root canvas for rebuilding (see LayoutRebuilder).
class RectTransform : public scene::Component {
public:
    glm::vec2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    glm::vec2 GetPivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    glm::vec2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);

    glm::vec2 GetOffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 GetOffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot); }
    void SetOffsetMax(glm::vec2 offset);

    // Anchors 0 to 1 and offsets 0: the rectangle fills its parent.
    void Stretch();
    // Sets the size along one axis (0 X, 1 Y) by changing SizeDelta, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own units, relative to the pivot: X = -pivot.x * width.
    Rect GetRect() const;
    glm::vec2 GetSize() const;
    // The nearest ancestor's RectTransform, or nullptr.
    RectTransform* GetParentRect() const;

    // In screen pixels (see above).
    Rect GetScreenRect() const;
    // Screen pixels per unit of this rectangle, along X and Y.
    glm::vec2 GetScreenScale() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const { return GetScreenRect().Contains(screenPoint); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Placement {
        glm::vec2 Origin; // the pivot on the screen
        glm::vec2 Scale;  // pixels per unit
    };
    Placement GetPlacement() const;
    Canvas* GetDrivingCanvas() const;
    void MarkLayout();
    // The parent rectangle and the driving canvas, found again only when the scene's structure changed.
    void FindSurroundings() const;

    mutable std::uint64_t _surroundingsVersion = 0;
    // GetSize, computed at these versions of the scene's geometry and the screen's size.
    mutable std::uint64_t _sizeGeometryVersion = 0;
    mutable std::uint64_t _sizeScreenVersion = 0;
    mutable glm::vec2 _size{0.0f};
    mutable RectTransform* _parentRect = nullptr;
    mutable Canvas* _drivingCanvas = nullptr;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

} // namespace engine::ui
