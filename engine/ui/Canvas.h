#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine::scene {
class GameObject;
class Scene;
} // namespace engine::scene

namespace engine::ui {

class RectTransform;

// A surface the user interface is drawn on. Nothing is drawn; the canvas keeps the state a renderer
// needs.
//
// - A root canvas has no canvas above it; its RectTransform covers the screen (see RectTransform), and
//   one unit is ScaleFactor pixels.
// - A canvas sorts with its own SortingOrder when it is a root canvas or has override sorting on;
//   otherwise it takes the order of the canvas above it (GetEffectiveSortingOrder). Higher orders draw
//   in front.
// - A disabled canvas hides everything below it, nested canvases included.
// - Layout: the root canvas rebuilds its layout in LateUpdate when something marked it (see
//   LayoutRebuilder).
//
// New canvases and override sorting: the real engine may not accept override sorting on a canvas in the
// frame the canvas was added. ScopedNewCanvasOverrideRefusal simulates that: while one is alive, a
// canvas that is not a root canvas ignores SetOverrideSorting(true) in the frame of the frame loop in
// which it was created (its override sorting stays off); from the next frame on the call works.
class Canvas : public scene::Component {
public:
    Canvas();

    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool GetOverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting);
    // Pixels per unit of a root canvas (1 by default); values at or below 0 count as 1.
    float GetScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float scaleFactor);
    // Sprite pixels that make one unit at a sprite's own pixels per unit (100 by default).
    float GetReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixels) { _referencePixelsPerUnit = pixels > 0 ? pixels : 100.0f; }

    bool IsRootCanvas() const;
    // The topmost canvas above this one (itself for a root canvas).
    Canvas& GetRootCanvas();
    // The canvas whose order this one sorts with: the nearest canvas from this one up that is a root
    // canvas or overrides sorting.
    Canvas& GetSortingCanvas();
    int GetEffectiveSortingOrder() { return GetSortingCanvas().GetSortingOrder(); }

    // The nearest canvas on `object` or above it (disabled ones included), or nullptr.
    static Canvas* FindCanvas(const scene::GameObject& object);
    // True when `object` is under a canvas and every canvas on it and above it is enabled.
    static bool IsCanvasChainEnabled(const scene::GameObject& object);

    // Rebuilds now the layout of every enabled root canvas of `scene` that has a rebuild pending (what
    // their LateUpdate would do at the end of the frame).
    static void ForceUpdateCanvases(scene::Scene& scene);

    // Layout rebuilds pending for this root canvas.
    bool IsLayoutDirty() const { return _layoutDirty; }
    void LateUpdate() override;

    class ScopedNewCanvasOverrideRefusal {
    public:
        ScopedNewCanvasOverrideRefusal();
        ~ScopedNewCanvasOverrideRefusal();
        ScopedNewCanvasOverrideRefusal(const ScopedNewCanvasOverrideRefusal&) = delete;
        ScopedNewCanvasOverrideRefusal& operator=(const ScopedNewCanvasOverrideRefusal&) = delete;
    };

private:
    friend class LayoutRebuilder;
    Canvas* GetParentCanvas() const;
    void RebuildIfDirty();

    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _layoutDirty = false;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    std::int64_t _createdFrame = -1;
};

} // namespace engine::ui
