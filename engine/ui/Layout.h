#pragma once

#include "engine/scene/Component.h"

namespace engine::scene {
class GameObject;
}

namespace engine::ui {

class RectTransform;

// Axis indices of layout calls.
inline constexpr int AxisX = 0;
inline constexpr int AxisY = 1;

// What a component tells the layout about the size of its object along one axis. A negative value means
// "unset": the component has no opinion, and a lower-priority source (or 0) decides.
struct LayoutSizes {
    float Min = -1;
    float Preferred = -1;
    float Flexible = -1;
};

// A component with an opinion on its object's size: labels, images, layout groups, layout elements.
class ILayoutElement {
public:
    // Layout groups compute their sizes here, children first; horizontal before vertical.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
    // Among sources with a set value, the highest priority wins; equal priorities take the largest.
    virtual int GetLayoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

// A component that sets rectangles during a rebuild: layout groups set their children, size fitters
// their own rectangle. Controllers of a parent run before those of its children, and on one object
// self controllers run first.
class ILayoutController {
public:
    virtual void SetLayout(int axis) = 0;
    virtual bool IsSelfController() const { return false; }

protected:
    ~ILayoutController() = default;
};

// Explicit sizes for an object, with priority 1 over every other source. Every value starts unset (-1);
// any negative value means unset. With IgnoreLayout, layout groups leave the object where it is and
// do not count it.
class LayoutElement : public scene::Component, public ILayoutElement {
public:
    float GetMinWidth() const { return _min[AxisX]; }
    void SetMinWidth(float value) { Set(_min[AxisX], value); }
    float GetMinHeight() const { return _min[AxisY]; }
    void SetMinHeight(float value) { Set(_min[AxisY], value); }
    float GetPreferredWidth() const { return _preferred[AxisX]; }
    void SetPreferredWidth(float value) { Set(_preferred[AxisX], value); }
    float GetPreferredHeight() const { return _preferred[AxisY]; }
    void SetPreferredHeight(float value) { Set(_preferred[AxisY], value); }
    float GetFlexibleWidth() const { return _flexible[AxisX]; }
    void SetFlexibleWidth(float value) { Set(_flexible[AxisX], value); }
    float GetFlexibleHeight() const { return _flexible[AxisY]; }
    void SetFlexibleHeight(float value) { Set(_flexible[AxisY], value); }
    bool GetIgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    LayoutSizes GetLayoutSizes(int axis) const override;
    int GetLayoutPriority() const override { return 1; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);

    float _min[2] = {-1, -1};
    float _preferred[2] = {-1, -1};
    float _flexible[2] = {-1, -1};
    bool _ignoreLayout = false;
};

// The sizes the layout uses for an object: for each of min, preferred and flexible, the value of the
// highest-priority enabled source with a set value (0 when none). Preferred is never below min.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether a layout group skips the object (an enabled LayoutElement with IgnoreLayout).
    static bool IgnoresLayout(const scene::GameObject& object);
};

// Layout rebuilds.
//
// ForceRebuildLayoutImmediate(root) lays out the subtree of `root` at once: sizes are computed children
// first and rectangles set parents first, for X and then for Y (so text measures its height at its new
// width). Only active objects take part.
//
// Changes that affect layout (sizes, anchors, texts, layout settings, objects enabled or disabled) mark
// their root canvas; the root canvas rebuilds its whole tree in its LateUpdate, so the layout is up to
// date at the end of every frame in which something changed.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Notes a change of the scene's geometry (Scene::NoteGeometryChange), and marks the root canvas above
    // `object` for a rebuild in its next LateUpdate; that mark is skipped during a rebuild (the
    // rebuild's own writes need no second pass). Every change that can alter a layout size calls it.
    static void MarkLayoutForRebuild(const scene::GameObject& object);
    static bool IsRebuilding();
};

} // namespace engine::ui
