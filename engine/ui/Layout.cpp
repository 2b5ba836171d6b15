/*
 * Works out sizes for UI objects and runs the rebuild that applies them. A rebuild gathers the
 * active rectangles once, then for each axis lets elements compute their sizes from the bottom up
 * and controllers write rectangles from the top down. Size queries combine the enabled elements of
 * one object by priority. Changes come in through MarkLayoutForRebuild, which flags the topmost
 * canvas unless this thread's counter shows that a rebuild is already running.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace engine::ui {

namespace {

// A depth rather than a flag, so that the end of a nested rebuild does not end the outer one. Each
// thread has its own count.
thread_local int rebuilding = 0;

float GetLayoutProperty(const RectTransform& rect, int axis,
                        const std::function<float(const LayoutSizes&)>& pick) {
    const scene::GameObject& object = rect.GetGameObject();
    float best = 0;
    int bestPriority = INT_MIN;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        scene::Component& component = object.GetComponentAt(i);
        if (!component.IsEnabled()) {
            continue;
        }
        const auto* element = dynamic_cast<const ILayoutElement*>(&component);
        if (!element) {
            continue;
        }
        const float value = pick(element->GetLayoutSizes(axis));
        // Unset values drop out before priorities are compared. With a label preferring 120 at
        // priority 0 and a LayoutElement at priority 1, a set 80 gives 80, but an unset -1 leaves
        // 120.
        if (value < 0) {
            continue;
        }
        const int priority = element->GetLayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}

// Lists parents before their children, an order the rebuild relies on in both directions. An
// inactive object cuts off its whole subtree, while an active one without a RectTransform is left
// out but its children are still visited.
void CollectActive(scene::GameObject& object, std::vector<RectTransform*>& out) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        out.push_back(rect);
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        CollectActive(object.GetChild(i), out);
    }
}

template <class T, class Visit> void ForEachEnabled(scene::GameObject& object, Visit visit) {
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        scene::Component& component = object.GetComponentAt(i);
        if (!component.IsEnabled()) {
            continue;
        }
        if (auto* match = dynamic_cast<T*>(&component)) {
            visit(*match);
        }
    }
}

struct RebuildScope {
    RebuildScope() { ++rebuilding; }
    ~RebuildScope() { --rebuilding; }
};

} // namespace

void LayoutElement::Set(float& field, float value) {
    if (field != value) {
        field = value;
        LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
    }
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore != _ignoreLayout) {
        _ignoreLayout = ignore;
        LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
    }
}

LayoutSizes LayoutElement::GetLayoutSizes(int axis) const {
    return {_min[axis], _preferred[axis], _flexible[axis]};
}

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis, [](const LayoutSizes& s) { return s.Min; });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // Per source the larger of its min and preferred, so a source that sets only a min also decides the
    // preferred size.
    return GetLayoutProperty(rect, axis, [](const LayoutSizes& s) { return std::max(s.Min, s.Preferred); });
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis, [](const LayoutSizes& s) { return s.Flexible; });
}

bool LayoutUtility::IgnoresLayout(const scene::GameObject& object) {
    for (const LayoutElement* element : object.GetComponents<LayoutElement>()) {
        if (element->IsEnabled() && element->GetIgnoreLayout()) {
            return true;
        }
    }
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    RebuildScope scope;
    std::vector<RectTransform*> order;
    CollectActive(root.GetGameObject(), order);
    for (int axis : {AxisX, AxisY}) {
        // Backwards through the list, so children have computed their sizes before a parent sums
        // them.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            ForEachEnabled<ILayoutElement>((*it)->GetGameObject(), [axis](ILayoutElement& element) {
                element.CalculateLayoutInput(axis);
            });
        }
        for (RectTransform* rect : order) {
            scene::GameObject& object = rect->GetGameObject();
            // Self controllers go first because they resize this object, and the other controllers
            // then divide that new size among its children.
            ForEachEnabled<ILayoutController>(object, [axis](ILayoutController& controller) {
                if (controller.IsSelfController()) {
                    controller.SetLayout(axis);
                }
            });
            ForEachEnabled<ILayoutController>(object, [axis](ILayoutController& controller) {
                if (!controller.IsSelfController()) {
                    controller.SetLayout(axis);
                }
            });
        }
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(const scene::GameObject& object) {
    // Must come before the early return: cached rectangle sizes are checked against the geometry
    // version, so even writes made during a rebuild have to raise it, or later steps would read
    // old sizes.
    object.GetScene().NoteGeometryChange();
    if (rebuilding > 0) {
        return;
    }
    Canvas* root = nullptr;
    for (const scene::GameObject* current = &object; current; current = current->GetParent()) {
        if (Canvas* canvas = current->GetComponent<Canvas>()) {
            // No break here: the walk goes on to the top, so the last canvas found, the outermost,
            // wins.
            root = canvas;
        }
    }
    if (root) {
        root->_layoutDirty = true;
    }
}

bool LayoutRebuilder::IsRebuilding() {
    return rebuilding > 0;
}

} // namespace engine::ui
