/*
 * Turns anchors, pivot, size delta and anchored position into a size, a local rectangle and a
 * screen rectangle. Setters only store values and mark the layout; results are worked out on
 * request by recursion through the parent rectangle, ending at a root canvas, which takes its size
 * from the screen, or at a rectangle without a parent. Sizes and the parent lookup are cached
 * against version counters, while placement is computed on each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

#include <cmath>

namespace engine::ui {

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    _anchorMin = anchor;
    MarkLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    _anchorMax = anchor;
    MarkLayout();
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    MarkLayout();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    _pivot = pivot;
    MarkLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    _sizeDelta = sizeDelta;
    MarkLayout();
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - GetOffsetMin();
    // Moves the lower-left corner and leaves the opposite one in place. With a change of 10 and
    // pivot 0.5, the size drops by 10 and the pivot moves by 5, so the left edge moves 10 and the
    // right edge 0.
    _sizeDelta -= change;
    _anchoredPosition += change * (glm::vec2(1.0f) - _pivot);
    MarkLayout();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - GetOffsetMax();
    // Here the lower-left corner stays, so the pivot moves by its own fraction of the growth.
    _sizeDelta += change;
    _anchoredPosition += change * _pivot;
    MarkLayout();
}

void RectTransform::Stretch() {
    _anchorMin = glm::vec2(0.0f);
    _anchorMax = glm::vec2(1.0f);
    _anchoredPosition = glm::vec2(0.0f);
    _sizeDelta = glm::vec2(0.0f);
    MarkLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = GetParentRect();
    const float parentSize = parent ? parent->GetSize()[axis] : 0.0f;
    // The anchors already contribute their share of the parent. For size 300 in a parent of 400,
    // stretched anchors give 300 - 400 = -100, while coinciding anchors give 300.
    _sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    MarkLayout();
}

void RectTransform::FindSurroundings() const {
    const std::uint64_t version = GetGameObject().GetScene().StructureVersion();
    if (_surroundingsVersion == version) {
        return;
    }
    const scene::GameObject* parent = GetGameObject().GetParent();
    _parentRect = parent ? parent->GetComponentInParent<RectTransform>(true) : nullptr;
    Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    _drivingCanvas = canvas && canvas->IsRootCanvas() ? canvas : nullptr;
    _surroundingsVersion = version;
}

Canvas* RectTransform::GetDrivingCanvas() const {
    FindSurroundings();
    return _drivingCanvas;
}

RectTransform* RectTransform::GetParentRect() const {
    FindSurroundings();
    return _parentRect;
}

glm::vec2 RectTransform::GetSize() const {
    const std::uint64_t geometryVersion = GetGameObject().GetScene().GeometryVersion();
    const std::uint64_t screenVersion = platform::Screen::SizeVersion();
    // Any input to the size has to raise one of these versions when it changes, or an old size is
    // returned. The setters do so through MarkLayout, even during a rebuild.
    if (_sizeGeometryVersion == geometryVersion && _sizeScreenVersion == screenVersion) {
        return _size;
    }
    if (const Canvas* canvas = GetDrivingCanvas()) {
        const platform::Screen& screen = platform::Platform::Current().GetScreen();
        _size = glm::vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())) /
                canvas->GetScaleFactor();
    } else {
        const RectTransform* parent = GetParentRect();
        const glm::vec2 parentSize = parent ? parent->GetSize() : glm::vec2(0.0f);
        _size = (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
    }
    _sizeGeometryVersion = geometryVersion;
    _sizeScreenVersion = screenVersion;
    return _size;
}

Rect RectTransform::GetRect() const {
    const glm::vec2 size = GetSize();
    // Relative to the pivot: size 100 by 40 with pivot (0.5, 0) starts at (-50, 0).
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

RectTransform::Placement RectTransform::GetPlacement() const {
    if (const Canvas* canvas = GetDrivingCanvas()) {
        const platform::Screen& screen = platform::Platform::Current().GetScreen();
        const glm::vec2 pixels(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
        return {_pivot * pixels, glm::vec2(canvas->GetScaleFactor())};
    }
    const glm::vec2 ownScale = glm::vec2(GetTransform().GetLocalScale());
    const RectTransform* parent = GetParentRect();
    if (!parent) {
        return {_anchoredPosition, ownScale};
    }
    const Placement parentPlacement = parent->GetPlacement();
    const Rect parentRect = parent->GetRect();
    const glm::vec2 anchorReference = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    // Measured from the parent's pivot. For a parent 200 wide with pivot 0.5, anchors at 0 and an
    // anchored X of 30 give -100 + 0 + 30 = -70; with parent origin 500 and scale 2 the pivot
    // lands at 360.
    const glm::vec2 local = parentRect.Min() + parentRect.Size() * anchorReference + _anchoredPosition;
    return {parentPlacement.Origin + parentPlacement.Scale * local, parentPlacement.Scale * ownScale};
}

glm::vec2 RectTransform::GetScreenScale() const {
    return GetPlacement().Scale;
}

Rect RectTransform::GetScreenRect() const {
    const Placement placement = GetPlacement();
    const Rect rect = GetRect();
    const glm::vec2 a = placement.Origin + placement.Scale * rect.Min();
    const glm::vec2 b = placement.Origin + placement.Scale * rect.Max();
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    const glm::vec2 low = glm::min(a, b);
    const glm::vec2 high = glm::max(a, b);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void RectTransform::OnEnable() {
    MarkLayout();
}

void RectTransform::OnDisable() {
    MarkLayout();
}

void RectTransform::MarkLayout() {
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

} // namespace engine::ui
