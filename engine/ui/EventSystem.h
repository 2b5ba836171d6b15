#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::scene {
class Scene;
}

namespace engine::ui {

class Graphic;

// One pointer (mouse or primary touch) as the user interface sees it. Positions are screen pixels,
// origin at the lower-left corner, Y up.
struct PointerEventData {
    glm::vec2 Position{0.0f};
    // Where the press started.
    glm::vec2 PressPosition{0.0f};
    // Movement since the previous pointer event.
    glm::vec2 Delta{0.0f};
    bool Dragging = false;
};

// Receivers of pointer events: components on the object hit, or on its nearest ancestor that has a
// receiver of that kind. Every enabled component of that object implementing the interface gets the
// event, in component order.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;

protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;

protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;

protected:
    ~IPointerClickHandler() = default;
};
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& data) = 0;

protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;

protected:
    ~IDragHandler() = default;
};
class IEndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& data) = 0;

protected:
    ~IEndDragHandler() = default;
};
// Selection changes (see EventSystem::SetSelected).
class ISelectHandler {
public:
    virtual void OnSelect() = 0;

protected:
    ~ISelectHandler() = default;
};
class IDeselectHandler {
public:
    virtual void OnDeselect() = 0;

protected:
    ~IDeselectHandler() = default;
};

// One hit of a hit test: the graphic, and where it sorts.
struct RaycastHit {
    Graphic* HitGraphic = nullptr;
    int SortingOrder = 0;
    // Position in a depth-first walk of the scene (parents before children, roots in order).
    int HierarchyIndex = 0;
};

// Pointer hit-testing, pointer event dispatch and the selected object of the user interface of one scene.
//
// Hit test (RaycastAll): every graphic that is hit-testable (see Graphic), active and under an enabled
// canvas chain, whose screen rectangle contains the point, front first: higher sorting order (of the
// graphic's sorting canvas) first, then later in the hierarchy (drawn later) first. IsPointerOverUi
// answers whether RaycastAll would hit anything, from the listed raycast targets (Graphic::RaycastTargets)
// instead of a walk of the scene.
//
// The seam with the input layer: UiInputModule answers the input system's pointer-over-UI query with
// IsPointerOverUi (picking in the 3D world ignores presses over the user interface) and forwards the
// primary pointer with PointerDown, PointerMove and PointerUp (screen pixels). Tests may call the same
// functions directly.
//
// Dispatch:
// - PointerDown: the front hit's pointer-down receiver gets OnPointerDown; the selection moves to the
//   select receiver above the hit (or is cleared when there is none). The click and drag receivers of the
//   hit are remembered.
// - PointerMove while pressed: once the pointer is DragThreshold pixels (10) or more from the press
//   position, the drag receiver gets OnBeginDrag (PressPosition is where the press started), then OnDrag
//   on this and every later move. If the drag receiver is not the click receiver, the press is cancelled:
//   the pointer-up receiver gets OnPointerUp and no click follows.
// - PointerUp: the pointer-up receiver gets OnPointerUp; the click receiver gets OnPointerClick when the
//   pointer is released over it (the front hit's click receiver is the same object); a drag gets OnEndDrag.
// Receivers destroyed in between are skipped.
//
// One per thread is current (the most recently created one alive). Single-threaded.
class EventSystem {
public:
    static constexpr float DefaultDragThreshold = 10.0f;

    explicit EventSystem(scene::Scene& scene);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Current();
    static EventSystem* TryCurrent();

    scene::Scene& GetScene() const { return _scene; }

    std::vector<RaycastHit> RaycastAll(glm::vec2 screenPoint) const;
    bool IsPointerOverUi(glm::vec2 screenPoint) const;

    void PointerDown(glm::vec2 screenPoint);
    void PointerMove(glm::vec2 screenPoint);
    void PointerUp(glm::vec2 screenPoint);
    bool IsPointerPressed() const { return _pressed; }

    float GetDragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels > 0 ? pixels : 0; }

    // The selected object (an input field being edited, for example), or nullptr.
    scene::GameObject* GetSelected() const { return _selected.Get(); }
    // Deselects the previous object (its IDeselectHandler components), then selects `object` (its
    // ISelectHandler components). Selecting the selected object again does nothing. Re-entrant calls
    // from those handlers are ignored.
    void SetSelected(scene::GameObject* object);

    // A press and release over `target` without hit-testing (the UI driver's click): the selection moves
    // as for PointerDown (through the current event system, when there is one), then the pointer-down,
    // pointer-up and click receivers from `target` up get their events.
    static void DispatchClick(scene::GameObject& target);

    // The nearest object from `object` up with an enabled component implementing T, or nullptr.
    template <class T> static scene::GameObject* FindReceiver(scene::GameObject* object);
    // Whether pointer presses can reach `object`: it is active, every canvas on it and above it is
    // enabled, its nearest canvas has an enabled GraphicRaycaster, and no canvas group above blocks
    // raycasts.
    static bool IsReachable(const scene::GameObject& object);

private:
    scene::Scene& _scene;
    EventSystem* _previous = nullptr;
    float _dragThreshold = DefaultDragThreshold;
    scene::Handle<scene::GameObject> _selected;
    bool _selecting = false;

    bool _pressed = false;
    bool _dragging = false;
    bool _clickEligible = false;
    PointerEventData _pointer;
    scene::Handle<scene::GameObject> _pressTarget; // the pointer-up receiver
    scene::Handle<scene::GameObject> _clickTarget;
    scene::Handle<scene::GameObject> _dragTarget;
};

template <class T> scene::GameObject* EventSystem::FindReceiver(scene::GameObject* object) {
    for (; object; object = object->GetParent()) {
        for (std::size_t i = 0; i < object->GetComponentCount(); ++i) {
            scene::Component& component = object->GetComponentAt(i);
            if (component.IsActiveAndEnabled() && dynamic_cast<T*>(&component)) {
                return object;
            }
        }
    }
    return nullptr;
}

} // namespace engine::ui
