#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace engine::ui {

class RectTransform;

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};

// Lays out its object's direct children (active, with a RectTransform, not ignoring layout) in a row
// (horizontal) or a column (vertical, top to bottom).
//
// Sizes (as a layout element): along the layout axis the children's sizes plus spacing between them;
// across it the largest child's; padding added to both. Children whose size the group controls report
// their LayoutUtility sizes; others count their current size and are not flexible. With force-expand a
// child's flexible size is at least 1.
//
// Placement: each child is anchored to the group's upper-left corner. Along the layout axis a child gets
// its min size plus a share of the space up to the preferred sizes, then a share of the space beyond by
// flexible size; with no flexible child the row keeps its preferred size and sits where ChildAlignment
// puts it. Across the axis a controlled child fills the inner size, clamped between its min and (when
// not flexible) preferred size; it is then aligned in the inner area.
// Defaults: no padding, spacing 0, upper left, children's width and height controlled and expanded.
class HorizontalOrVerticalLayoutGroup : public scene::Component,
                                        public ILayoutElement,
                                        public ILayoutController {
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding);
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing);
    ChildAlignment GetChildAlignment() const { return _alignment; }
    void SetChildAlignment(ChildAlignment alignment);
    bool GetChildControlWidth() const { return _controlSize[AxisX]; }
    void SetChildControlWidth(bool control) { SetFlag(_controlSize[AxisX], control); }
    bool GetChildControlHeight() const { return _controlSize[AxisY]; }
    void SetChildControlHeight(bool control) { SetFlag(_controlSize[AxisY], control); }
    bool GetChildForceExpandWidth() const { return _forceExpand[AxisX]; }
    void SetChildForceExpandWidth(bool expand) { SetFlag(_forceExpand[AxisX], expand); }
    bool GetChildForceExpandHeight() const { return _forceExpand[AxisY]; }
    void SetChildForceExpandHeight(bool expand) { SetFlag(_forceExpand[AxisY], expand); }

    void CalculateLayoutInput(int axis) override;
    LayoutSizes GetLayoutSizes(int axis) const override;
    void SetLayout(int axis) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    struct ChildSizes {
        float Min = 0;
        float Preferred = 0;
        float Flexible = 0;
    };
    std::vector<RectTransform*> LayoutChildren() const;
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetFlag(bool& flag, bool value);
    void Changed();

    bool _vertical;
    Padding _padding;
    float _spacing = 0;
    ChildAlignment _alignment = ChildAlignment::UpperLeft;
    bool _controlSize[2] = {true, true};
    bool _forceExpand[2] = {true, true};
    LayoutSizes _totals[2] = {{0, 0, 0}, {0, 0, 0}};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Sizes its own rectangle to its min or preferred size along each axis it fits (a scroll view's content,
// for example). A self controller: it runs before the layout groups of its object.
class ContentSizeFitter : public scene::Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode GetHorizontalFit() const { return _fit[AxisX]; }
    void SetHorizontalFit(FitMode mode);
    FitMode GetVerticalFit() const { return _fit[AxisY]; }
    void SetVerticalFit(FitMode mode);

    void SetLayout(int axis) override;
    bool IsSelfController() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine::ui
