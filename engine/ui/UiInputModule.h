#pragma once

#include "engine/events/Event.h"
#include "engine/input/IPointerOverUiQuery.h"
#include "engine/input/InputSystem.h"

namespace engine::ui {

class EventSystem;

// Connects the input system to the user interface: it answers the input system's pointer-over-UI query
// with the event system's hit test, and forwards the input system's pointer events (the mouse's left
// button and the primary touch) to EventSystem::PointerDown, PointerMove and PointerUp, in the frame
// loop's Input phase.
//
// IsPointerOverUi(pointerId): for a touch id, whether that touch is the primary touch, is down, and is
// over the user interface; for InputSystem::MousePointerId ("any pointer"), whether the position of the
// device that sent the latest pointer event (the mouse until a touch comes) is over it.
//
// Create it after both and destroy it before either; it registers itself on creation and unregisters on
// destruction.
class UiInputModule : public input::IPointerOverUiQuery {
public:
    UiInputModule(input::InputSystem& input, EventSystem& events);
    ~UiInputModule();
    UiInputModule(const UiInputModule&) = delete;
    UiInputModule& operator=(const UiInputModule&) = delete;

    bool IsPointerOverUi(int pointerId) const override;

private:
    void OnPointerEvent(input::InputSystem* sender, const input::PointerEventArgs& args);

    input::InputSystem& _input;
    EventSystem& _events;
    input::PointerDevice _lastDevice = input::PointerDevice::Mouse;
    Event<input::PointerEventArgs, input::InputSystem>::ScopedConnection _connection;
};

} // namespace engine::ui
