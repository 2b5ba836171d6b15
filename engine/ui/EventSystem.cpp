/*
 * Turns pointer calls into press, drag, click and selection events for components. A press casts
 * once and stores its targets; moves and the release work from those, so events stay with what was
 * pressed even when the pointer leaves it. The release casts again to decide whether the press
 * counts as a click. Handlers run in the middle of these steps and may destroy objects, which is
 * why the stored targets are handles. RaycastAll puts the frontmost hit first, and that hit alone
 * is used to find receivers.
 */
#include "engine/ui/EventSystem.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace engine::ui {

namespace {

thread_local EventSystem* currentEventSystem = nullptr;

// Calls every enabled component of `object` that implements T.
template <class T, class Call> void Execute(scene::GameObject* object, Call call) {
    if (!object) {
        return;
    }
    // A handler may destroy the object or change its components, so the handle and the count are
    // checked again on each pass.
    scene::Handle<scene::GameObject> alive(object);
    for (std::size_t i = 0; alive && i < object->GetComponentCount(); ++i) {
        scene::Component& component = object->GetComponentAt(i);
        if (!component.IsActiveAndEnabled()) {
            continue;
        }
        if (T* receiver = dynamic_cast<T*>(&component)) {
            call(*receiver);
        }
    }
}

bool IsHitTestable(const Graphic& graphic) {
    return graphic.IsActiveAndEnabled() && graphic.GetRaycastTarget() &&
           EventSystem::IsReachable(graphic.GetGameObject());
}

} // namespace

// Remembers the system it replaces, which becomes current again when this one is destroyed.
EventSystem::EventSystem(scene::Scene& scene) : _scene(scene), _previous(currentEventSystem) {
    currentEventSystem = this;
}

EventSystem::~EventSystem() {
    if (currentEventSystem == this) {
        currentEventSystem = _previous;
    }
}

EventSystem& EventSystem::Current() {
    if (!currentEventSystem) {
        throw std::logic_error("No event system exists on this thread");
    }
    return *currentEventSystem;
}

EventSystem* EventSystem::TryCurrent() {
    return currentEventSystem;
}

bool EventSystem::IsReachable(const scene::GameObject& object) {
    if (!object.IsActiveInHierarchy() || !Canvas::IsCanvasChainEnabled(object)) {
        return false;
    }
    const Canvas* canvas = Canvas::FindCanvas(object);
    const GraphicRaycaster* raycaster =
        canvas ? canvas->GetGameObject().GetComponent<GraphicRaycaster>() : nullptr;
    // No screen point is involved: this tells whether a press could arrive at all, not whether
    // something else covers the object.
    return raycaster && raycaster->IsEnabled() && CanvasGroup::AllowsRaycasts(object);
}

std::vector<RaycastHit> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<RaycastHit> hits;
    int index = 0;
    _scene.ForEachObject([&](scene::GameObject& object) {
        const int objectIndex = index++;
        if (!object.IsActiveInHierarchy()) {
            return;
        }
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i));
            if (!graphic || !IsHitTestable(*graphic)) {
                continue;
            }
            const RectTransform* rect = graphic->GetRectTransform();
            if (!rect || !rect->ContainsScreenPoint(screenPoint) ||
                !graphic->IsRaycastLocationValid(screenPoint)) {
                continue;
            }
            // IsHitTestable has already required a canvas on or above the object, so the canvas is
            // used without a null test.
            hits.push_back({graphic, graphic->GetCanvas()->GetEffectiveSortingOrder(), objectIndex});
        }
    });
    // Front to back: hits with (order, index) of (0, 9), (5, 2) and (5, 4) become (5, 4), (5, 2),
    // (0, 9). Graphics on one object tie, and the stable sort keeps them in component order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.SortingOrder != b.SortingOrder) {
            return a.SortingOrder > b.SortingOrder;
        }
        return a.HierarchyIndex > b.HierarchyIndex;
    });
    return hits;
}

// Asked every frame: RaycastAll's test over the listed raycast targets alone, stopped at the first hit,
// with nothing allocated.
bool EventSystem::IsPointerOverUi(glm::vec2 screenPoint) const {
    for (const Graphic* graphic : Graphic::RaycastTargets()) {
        if (&graphic->GetScene() != &_scene) {
            continue;
        }
        const RectTransform* rect = graphic->GetRectTransform();
        // The rectangle is tested before IsHitTestable, which climbs the hierarchy, so targets
        // away from the pointer cost little.
        if (rect && rect->ContainsScreenPoint(screenPoint) && IsHitTestable(*graphic) &&
            graphic->IsRaycastLocationValid(screenPoint)) {
            return true;
        }
    }
    return false;
}

void EventSystem::PointerDown(glm::vec2 screenPoint) {
    // A press while another is open first ends the old one at its last known position, so its
    // targets get their release events before they are replaced.
    if (_pressed) {
        PointerUp(_pointer.Position);
    }
    _pressed = true;
    _dragging = false;
    _clickEligible = true;
    _pointer = PointerEventData{screenPoint, screenPoint, glm::vec2(0.0f), false};

    const std::vector<RaycastHit> hits = RaycastAll(screenPoint);
    scene::GameObject* hit = hits.empty() ? nullptr : &hits.front().HitGraphic->GetGameObject();
    scene::Handle<scene::GameObject> hitHandle(hit);

    // Pressing anything that does not lead to the selected object clears the selection; pressing
    // the selected object again leaves it alone.
    if (FindReceiver<ISelectHandler>(hit) != GetSelected()) {
        SetSelected(nullptr);
    }
    // OnDeselect may have destroyed the hit object, so the pointer is read back from the handle.
    hit = hitHandle.Get();
    scene::GameObject* down = FindReceiver<IPointerDownHandler>(hit);
    _clickTarget = FindReceiver<IPointerClickHandler>(hit);
    _dragTarget = FindReceiver<IDragHandler>(hit);
    // Without a pointer-down receiver the click receiver stands in, so it still gets OnPointerUp.
    _pressTarget = down ? down : _clickTarget.Get();
    Execute<IPointerDownHandler>(down,
                                 [&](IPointerDownHandler& receiver) { receiver.OnPointerDown(_pointer); });
}

void EventSystem::PointerMove(glm::vec2 screenPoint) {
    if (!_pressed) {
        return;
    }
    // Must come before Position is overwritten, as the delta is measured from the previous
    // position.
    _pointer.Delta = screenPoint - _pointer.Position;
    _pointer.Position = screenPoint;
    // Measured from the press position, so small steps add up. With a threshold of 10, a press at
    // (0, 0) moved to (6, 0) and then (6, 8) starts the drag on the second move, where the
    // distance is exactly 10.
    if (!_dragging && _dragTarget && glm::length(screenPoint - _pointer.PressPosition) >= _dragThreshold) {
        _dragging = true;
        _pointer.Dragging = true;
        Execute<IBeginDragHandler>(_dragTarget.Get(),
                                   [&](IBeginDragHandler& receiver) { receiver.OnBeginDrag(_pointer); });
        // When the drag belongs to another object than the press, the pressed object is released
        // now and its click is given up. Resetting the target keeps PointerUp from releasing it
        // twice. When both are the same object, a click remains possible after the drag.
        if (_dragTarget.Get() != _pressTarget.Get()) {
            Execute<IPointerUpHandler>(_pressTarget.Get(),
                                       [&](IPointerUpHandler& receiver) { receiver.OnPointerUp(_pointer); });
            _pressTarget.Reset();
            _clickEligible = false;
        }
    }
    // The move that starts a drag also delivers OnDrag, straight after OnBeginDrag.
    if (_dragging) {
        Execute<IDragHandler>(_dragTarget.Get(), [&](IDragHandler& receiver) { receiver.OnDrag(_pointer); });
    }
}

void EventSystem::PointerUp(glm::vec2 screenPoint) {
    if (!_pressed) {
        return;
    }
    // Cleared before any handler runs, so a handler that calls PointerUp again returns at once.
    _pressed = false;
    _pointer.Delta = screenPoint - _pointer.Position;
    _pointer.Position = screenPoint;
    Execute<IPointerUpHandler>(_pressTarget.Get(),
                               [&](IPointerUpHandler& receiver) { receiver.OnPointerUp(_pointer); });

    const std::vector<RaycastHit> hits = RaycastAll(screenPoint);
    scene::GameObject* hit = hits.empty() ? nullptr : &hits.front().HitGraphic->GetGameObject();
    scene::GameObject* click = _clickTarget.Get();
    // The release may land on a different graphic than the press, as long as both lead to the same
    // click receiver.
    if (_clickEligible && click && FindReceiver<IPointerClickHandler>(hit) == click) {
        Execute<IPointerClickHandler>(
            click, [&](IPointerClickHandler& receiver) { receiver.OnPointerClick(_pointer); });
    }
    if (_dragging) {
        Execute<IEndDragHandler>(_dragTarget.Get(),
                                 [&](IEndDragHandler& receiver) { receiver.OnEndDrag(_pointer); });
    }
    // Reset after the handlers, so click and end-drag receivers still see Dragging as true when a
    // drag took place.
    _dragging = false;
    _pointer.Dragging = false;
    _pressTarget.Reset();
    _clickTarget.Reset();
    _dragTarget.Reset();
}

void EventSystem::DispatchClick(scene::GameObject& target) {
    // Makes no raycast or reachability test and leaves the state of a real press untouched. The
    // handle is needed because clearing the selection runs OnDeselect, which may destroy the
    // target.
    scene::Handle<scene::GameObject> alive(target);
    EventSystem* events = TryCurrent();
    if (events && FindReceiver<ISelectHandler>(&target) != events->GetSelected()) {
        events->SetSelected(nullptr);
    }
    if (!alive) {
        return;
    }
    PointerEventData data;
    const RectTransform* rect = target.GetComponent<RectTransform>();
    if (rect && platform::Platform::TryCurrent()) {
        data.Position = data.PressPosition = rect->GetScreenRect().Center();
    }
    // All receivers are looked up before the first handler runs, and one destroyed by an earlier
    // handler is then skipped.
    scene::Handle<scene::GameObject> down(FindReceiver<IPointerDownHandler>(&target));
    scene::Handle<scene::GameObject> click(FindReceiver<IPointerClickHandler>(&target));
    scene::Handle<scene::GameObject> up(down ? down.Get() : click.Get());
    Execute<IPointerDownHandler>(down.Get(),
                                 [&](IPointerDownHandler& receiver) { receiver.OnPointerDown(data); });
    Execute<IPointerUpHandler>(up.Get(), [&](IPointerUpHandler& receiver) { receiver.OnPointerUp(data); });
    Execute<IPointerClickHandler>(click.Get(),
                                  [&](IPointerClickHandler& receiver) { receiver.OnPointerClick(data); });
}

void EventSystem::SetSelected(scene::GameObject* object) {
    // Calls made from OnDeselect or OnSelect are ignored while a change is under way; the guard
    // lifts this even when a handler throws.
    if (_selecting || object == GetSelected()) {
        return;
    }
    _selecting = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_selecting};
    scene::GameObject* previous = GetSelected();
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& receiver) { receiver.OnDeselect(); });
    // Set between the two calls: OnDeselect still sees the old selection, OnSelect the new one.
    _selected = object;
    Execute<ISelectHandler>(object, [](ISelectHandler& receiver) { receiver.OnSelect(); });
}

} // namespace engine::ui
