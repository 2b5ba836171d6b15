/*
 * Arranges child rectangles in a row or column, and fits an object's own rectangle to its content.
 * For each axis CalculateLayoutInput combines the children's sizes into _totals, and SetLayout
 * later reads those totals to share out the size the group really got, so the two must run in that
 * order. Both gather the children and their sizes anew through the same helpers. Setters and
 * enabling or disabling only mark the layout; the rectangles are written by SetLayout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Anchors the child to the upper-left corner and places it at `position` from the padding edge
// (left edge for X, top edge for Y), with `size` when given.
void SetChildAlongAxis(RectTransform& child, int axis, float position, const float* size) {
    // With both anchors in one corner, the size delta equals the child's size and positions count
    // from a fixed point.
    child.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    glm::vec2 sizeDelta = child.GetSizeDelta();
    if (size) {
        sizeDelta[axis] = *size;
        child.SetSizeDelta(sizeDelta);
    }
    glm::vec2 anchored = child.GetAnchoredPosition();
    const glm::vec2 pivot = child.GetPivot();
    // The anchored position refers to the pivot, and Y points up. With position 10, size 40 and a
    // centred pivot, X becomes 10 + 20 = 30 and Y becomes -10 - 20 = -30.
    anchored[axis] =
        axis == AxisX ? position + sizeDelta[axis] * pivot.x : -position - sizeDelta[axis] * (1.0f - pivot.y);
    child.SetAnchoredPosition(anchored);
}

} // namespace

void HorizontalOrVerticalLayoutGroup::SetPadding(const Padding& padding) {
    _padding = padding;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing != _spacing) {
        _spacing = spacing;
        Changed();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildAlignment(ChildAlignment alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        Changed();
    }
}

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value) {
    if (flag != value) {
        flag = value;
        Changed();
    }
}

void HorizontalOrVerticalLayoutGroup::Changed() {
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
    Changed();
}

void HorizontalOrVerticalLayoutGroup::OnDisable() {
    Changed();
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const scene::GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        scene::GameObject& child = object.GetChild(i);
        if (!child.IsActiveInHierarchy() || LayoutUtility::IgnoresLayout(child)) {
            continue;
        }
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect && rect->IsEnabled()) {
            children.push_back(rect);
        }
    }
    return children;
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis) const {
    ChildSizes sizes;
    if (_controlSize[axis]) {
        sizes.Min = LayoutUtility::GetMinSize(child, axis);
        sizes.Preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.Flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        sizes.Min = child.GetSizeDelta()[axis];
        sizes.Preferred = sizes.Min;
        sizes.Flexible = 0;
    }
    // This also applies to a child whose size is not controlled: its cell can grow, but the child
    // keeps its size and is aligned inside the cell.
    if (_forceExpand[axis]) {
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    }
    return sizes;
}

float HorizontalOrVerticalLayoutGroup::AlignmentOnAxis(int axis) const {
    // Depends on the enum's order, three columns by three rows. MiddleRight is 5, so X gives 5 % 3
    // = 2, or 1.0, and Y gives 5 / 3 = 1, or 0.5.
    const int index = static_cast<int>(_alignment);
    return axis == AxisX ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = axis == AxisX ? _padding.Left + _padding.Right : _padding.Top + _padding.Bottom;
    const float required = requiredSpaceWithoutPadding + padding;
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    const float available = rect ? rect->GetSize()[axis] : 0.0f;
    // With 200 available, 10 of padding on each side and 100 required, 80 is left over, and
    // centring starts at 10 + 40 = 50. A negative surplus is split the same way, so centred
    // content overflows on both sides.
    const float surplus = available - required;
    return (axis == AxisX ? _padding.Left : _padding.Top) + surplus * AlignmentOnAxis(axis);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float padding = axis == AxisX ? _padding.Left + _padding.Right : _padding.Top + _padding.Bottom;
    const bool acrossAxis = _vertical != (axis == AxisY);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (const RectTransform* child : children) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        if (acrossAxis) {
            totalMin = std::max(sizes.Min + padding, totalMin);
            totalPreferred = std::max(sizes.Preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.Flexible, totalFlexible);
        } else {
            totalMin += sizes.Min + _spacing;
            totalPreferred += sizes.Preferred + _spacing;
            totalFlexible += sizes.Flexible;
        }
    }
    // The loop added spacing after every child, so one is taken back: three children with spacing
    // 5 have 15 - 5 = 10. The empty check keeps a childless group at exactly its padding.
    if (!acrossAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // A child's min and preferred size can come from different components, so the preferred sum
    // may be below the min sum and is raised to it here.
    _totals[axis] = {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

LayoutSizes HorizontalOrVerticalLayoutGroup::GetLayoutSizes(int axis) const {
    return _totals[axis];
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    const float size = rect->GetSize()[axis];
    const float padding = axis == AxisX ? _padding.Left + _padding.Right : _padding.Top + _padding.Bottom;
    const bool acrossAxis = _vertical != (axis == AxisY);
    const std::vector<RectTransform*> children = LayoutChildren();
    const float alignment = AlignmentOnAxis(axis);

    if (acrossAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : children) {
            const ChildSizes sizes = GetChildSizes(*child, axis);
            // With size 200, padding 20 and a child of min 30 and preferred 100, an inflexible
            // child gets 100 and a flexible one the inner 180. The std::max keeps the upper bound
            // from falling below the lower, which std::clamp requires.
            const float required = std::clamp(
                innerSize, sizes.Min, std::max(sizes.Min, sizes.Flexible > 0 ? size : sizes.Preferred));
            const float start = StartOffset(axis, required);
            if (_controlSize[axis]) {
                SetChildAlongAxis(*child, axis, start, &required);
            } else {
                const float offsetInCell = (required - child->GetSizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, nullptr);
            }
        }
        return;
    }

    const LayoutSizes& totals = _totals[axis];
    float position = axis == AxisX ? _padding.Left : _padding.Top;
    float flexibleMultiplier = 0;
    const float surplus = size - totals.Preferred;
    if (surplus > 0) {
        if (totals.Flexible == 0) {
            // The totals include padding and StartOffset adds it again, so it is taken out first.
            position = StartOffset(axis, totals.Preferred - padding);
        } else if (totals.Flexible > 0) {
            // A surplus of 90 over flexible sizes 1 and 2 gives 30 per unit, so 30 and 60.
            flexibleMultiplier = surplus / totals.Flexible;
        }
    }
    float minMaxLerp = 0;
    if (totals.Min != totals.Preferred) {
        // With totals of min 100 and preferred 300, a size of 200 gives 0.5, and a child of min 20
        // and preferred 60 gets 40. Below the total min the factor stays 0, so children keep their
        // min and overflow.
        minMaxLerp = Clamp01((size - totals.Min) / (totals.Preferred - totals.Min));
    }
    for (RectTransform* child : children) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        float childSize = sizes.Min + (sizes.Preferred - sizes.Min) * minMaxLerp;
        childSize += sizes.Flexible * flexibleMultiplier;
        if (_controlSize[axis]) {
            SetChildAlongAxis(*child, axis, position, &childSize);
        } else {
            const float offsetInCell = (childSize - child->GetSizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell, nullptr);
        }
        position += childSize + _spacing;
    }
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode != _fit[AxisX]) {
        _fit[AxisX] = mode;
        LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode != _fit[AxisY]) {
        _fit[AxisY] = mode;
        LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
    }
}

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect || _fit[axis] == FitMode::Unconstrained) {
        return;
    }
    const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                      : LayoutUtility::GetPreferredSize(*rect, axis);
    // A rebuild runs self controllers first, so a group on this object lays out its children in
    // the size set here.
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

} // namespace engine::ui
