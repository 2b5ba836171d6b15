/*
 * Feeds pointer events from the input system into the event system and answers hit-test queries in
 * the other direction. Each event also records its device, which later decides the position tested
 * for the mouse id.
 */
#include "engine/ui/UiInputModule.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

UiInputModule::UiInputModule(input::InputSystem& input, EventSystem& events)
    : _input(input), _events(events),
      _connection(input.PointerEvent().Subscribe(this, &UiInputModule::OnPointerEvent)) {
    _input.SetPointerOverUiQuery(this);
}

UiInputModule::~UiInputModule() {
    _input.SetPointerOverUiQuery(nullptr);
}

bool UiInputModule::IsPointerOverUi(int pointerId) const {
    const input::PrimaryTouchState& touch = _input.GetPrimaryTouch();
    if (pointerId != input::InputSystem::MousePointerId) {
        // The id must match because only the primary touch's position is known here; another
        // finger gets false even when it is over the interface.
        return touch.Pressed && touch.TouchId == pointerId && _events.IsPointerOverUi(touch.Position);
    }
    // Stays true after the finger lifts, until a mouse event arrives.
    if (_lastDevice == input::PointerDevice::Touch) {
        return _events.IsPointerOverUi(touch.Position);
    }
    return _events.IsPointerOverUi(_input.GetMouse().Position);
}

void UiInputModule::OnPointerEvent(input::InputSystem*, const input::PointerEventArgs& args) {
    _lastDevice = args.Device;
    switch (args.Type) {
    case input::PointerEventType::Down:
        _events.PointerDown(args.Position);
        break;
    case input::PointerEventType::Move:
        _events.PointerMove(args.Position);
        break;
    case input::PointerEventType::Up:
        _events.PointerUp(args.Position);
        break;
    }
}

} // namespace engine::ui
