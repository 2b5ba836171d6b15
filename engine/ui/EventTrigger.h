#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

// Raises events for the pointer presses and releases its object receives (see EventSystem), for controls
// that act on the press itself, such as a hold-to-talk button. Put it beside the control's component.
class EventTrigger : public scene::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<PointerEventData, EventTrigger>& PointerDown() { return _pointerDown; }
    Event<PointerEventData, EventTrigger>& PointerUp() { return _pointerUp; }

    void OnPointerDown(const PointerEventData& data) override { _pointerDown.Raise(this, data); }
    void OnPointerUp(const PointerEventData& data) override { _pointerUp.Raise(this, data); }

private:
    Event<PointerEventData, EventTrigger> _pointerDown;
    Event<PointerEventData, EventTrigger> _pointerUp;
};

} // namespace engine::ui
