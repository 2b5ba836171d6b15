/*
 * Turns queued mouse and touch input into device state, and lets that state drive the enabled
 * actions and the pointer event. The Queue methods only append to a list, so nothing a caller
 * queues is visible in the state until the loop's Input hook runs Process. Process takes the whole
 * list, settles the frame deltas, evaluates the actions once and passes the events one by one to
 * Apply. Apply changes the state before evaluating the actions, so ReadControl gives them the
 * values as of that event rather than those at the end of the frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputAction.h"
#include "engine/text/AsciiCase.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::input {

namespace {

// Each thread has its own current system; a new one remembers the one it replaces in _previous and
// puts it back when destroyed.
thread_local InputSystem* currentSystem = nullptr;

struct ControlName {
    std::string_view Path;
    InputControl Control;
};

constexpr ControlName controlNames[] = {
    {"<Mouse>/leftButton", InputControl::MouseLeftButton},
    {"<Mouse>/position", InputControl::MousePosition},
    {"<Mouse>/delta", InputControl::MouseDelta},
    {"<Touchscreen>/primaryTouch/press", InputControl::TouchPress},
    {"<Touchscreen>/primaryTouch/position", InputControl::TouchPosition},
    {"<Touchscreen>/primaryTouch/delta", InputControl::TouchDelta},
};

} // namespace

InputControl ParseControlPath(std::string_view path) {
    for (const auto& entry : controlNames) {
        if (EqualsIgnoreCase(entry.Path, path)) {
            return entry.Control;
        }
    }
    return InputControl::None;
}

std::string_view ControlDevice(InputControl control) {
    switch (control) {
    case InputControl::MouseLeftButton:
    case InputControl::MousePosition:
    case InputControl::MouseDelta:
        return "Mouse";
    case InputControl::TouchPress:
    case InputControl::TouchPosition:
    case InputControl::TouchDelta:
        return "Touchscreen";
    case InputControl::None:
        break;
    }
    return {};
}

bool IsButtonControl(InputControl control) {
    return control == InputControl::MouseLeftButton || control == InputControl::TouchPress;
}

InputSystem::InputSystem(FrameLoop& loop) : _loop(loop), _previous(currentSystem) {
    currentSystem = this;
    // Progress the actions made under another system's devices is dropped silently, so no
    // Cancelled handler runs from this constructor.
    detail::ResetEnabledActions();
    _hook = _loop.AddHook(FramePhase::Input, [this] { Process(); });
}

InputSystem::~InputSystem() {
    // The hook captures this, so it has to be gone before the object is; the loop must therefore
    // still be alive here.
    _loop.RemoveHook(_hook);
    if (currentSystem == this) {
        currentSystem = _previous;
    }
}

InputSystem& InputSystem::Current() {
    if (!currentSystem) {
        throw std::logic_error("No input system runs on this thread");
    }
    return *currentSystem;
}

InputSystem* InputSystem::TryCurrent() {
    return currentSystem;
}

void InputSystem::QueueMouseMove(glm::vec2 position) {
    _queue.push_back({EventKind::MouseMove, position});
}

void InputSystem::QueueMouseWarp(glm::vec2 position) {
    _queue.push_back({EventKind::MouseWarp, position});
}

void InputSystem::QueueMouseButton(bool pressed) {
    // Position stays zero and is not used: Apply reports a button event at the mouse's position at
    // that moment.
    QueuedEvent event{EventKind::MouseButton};
    event.Pressed = pressed;
    _queue.push_back(event);
}

void InputSystem::QueueMouseClick(glm::vec2 position) {
    QueueMouseWarp(position);
    QueueMouseButton(true);
    QueueMouseButton(false);
}

void InputSystem::QueueTouch(int touchId, TouchPhase phase, glm::vec2 position) {
    QueuedEvent event{EventKind::Touch, position};
    event.TouchId = touchId;
    event.Phase = phase;
    _queue.push_back(event);
}

glm::vec2 InputSystem::ReadControl(InputControl control) const {
    switch (control) {
    case InputControl::MouseLeftButton:
        // A button's value sits in x with y at zero, so the vector's length is exactly 1 or 0.
        return {_mouse.LeftButton ? 1.0f : 0.0f, 0.0f};
    case InputControl::MousePosition:
        return _mouse.Position;
    case InputControl::MouseDelta:
        return _mouse.Delta;
    case InputControl::TouchPress:
        return {_touch.Pressed ? 1.0f : 0.0f, 0.0f};
    case InputControl::TouchPosition:
        return _touch.Position;
    case InputControl::TouchDelta:
        return _touch.Delta;
    case InputControl::None:
        break;
    }
    return glm::vec2(0.0f);
}

void InputSystem::Process() {
    // Normally empty already; if an exception cut the previous run short, this keeps its leftover
    // events from being swapped into the queue.
    _batch.clear();
    std::swap(_batch, _queue);

    const bool mouseEvents = std::any_of(_batch.begin(), _batch.end(),
                                         [](const QueuedEvent& e) { return e.Kind != EventKind::Touch; });
    const bool touchEvents = std::any_of(_batch.begin(), _batch.end(),
                                         [](const QueuedEvent& e) { return e.Kind == EventKind::Touch; });
    if (!mouseEvents) {
        _mouse.Delta = glm::vec2(0.0f);
        _mouseDeltaStale = false;
    } else {
        // The old delta survives the evaluation below and is zeroed by Apply. After a move of (3,
        // 0) last frame and (2, 0) now, actions see (3, 0), then (2, 0), with no zero between.
        _mouseDeltaStale = true;
    }
    if (!touchEvents) {
        _touch.Delta = glm::vec2(0.0f);
        _touchDeltaStale = false;
    } else {
        _touchDeltaStale = true;
    }
    detail::EvaluateEnabledActions(*this);

    for (std::size_t i = 0; i < _batch.size(); ++i) {
        const QueuedEvent event = _batch[i]; // handlers may queue more input (for the next frame)
        Apply(event);
    }
    _batch.clear();
}

void InputSystem::Apply(const QueuedEvent& event) {
    PointerEventArgs args;
    if (event.Kind != EventKind::Touch) {
        if (_mouseDeltaStale) {
            _mouse.Delta = glm::vec2(0.0f);
            _mouseDeltaStale = false;
        }
        args.Device = PointerDevice::Mouse;
        args.PointerId = MousePointerId;
        if (event.Kind == EventKind::MouseMove) {
            // Moves add up within a frame: from (10, 10) to (13, 10) and on to (13, 14), the
            // events carry (3, 0) and (0, 4) while the state's delta ends at (3, 4).
            const glm::vec2 moved = event.Position - _mouse.Position;
            _mouse.Delta += moved;
            _mouse.Position = event.Position;
            args.Type = PointerEventType::Move;
            args.Delta = moved;
        } else if (event.Kind == EventKind::MouseWarp) {
            _mouse.Position = event.Position;
            args.Type = PointerEventType::Move;
        } else {
            // A repeated press or release ends here, with no evaluation and no pointer event.
            if (_mouse.LeftButton == event.Pressed) {
                return;
            }
            _mouse.LeftButton = event.Pressed;
            args.Type = event.Pressed ? PointerEventType::Down : PointerEventType::Up;
        }
        args.Position = _mouse.Position;
        args.Pressed = _mouse.LeftButton;
    } else {
        if (_touchDeltaStale) {
            _touch.Delta = glm::vec2(0.0f);
            _touchDeltaStale = false;
        }
        // Valid only until _touchesDown changes; the Began case tests it before its push_back,
        // which may invalidate it.
        const auto down = std::find(_touchesDown.begin(), _touchesDown.end(), event.TouchId);
        // Pressed is tested too because the idle TouchId of -1 could otherwise match an event's
        // id.
        const bool isPrimary = _touch.Pressed && _touch.TouchId == event.TouchId;
        args.Device = PointerDevice::Touch;
        args.PointerId = event.TouchId;
        switch (event.Phase) {
        case TouchPhase::Began:
            if (down != _touchesDown.end()) {
                return; // already down
            }
            _touchesDown.push_back(event.TouchId);
            // A touch becomes primary only when no other finger is down. If finger 1 lifts while
            // finger 2 stays, finger 2 is not promoted and a new finger 3 is ignored as well,
            // until all have lifted.
            if (_touchesDown.size() != 1) {
                return; // a second finger
            }
            _touch.Pressed = true;
            _touch.TouchId = event.TouchId;
            _touch.Position = event.Position;
            args.Type = PointerEventType::Down;
            break;
        case TouchPhase::Moved:
            if (!isPrimary) {
                return;
            }
            args.Delta = event.Position - _touch.Position;
            _touch.Delta += args.Delta;
            _touch.Position = event.Position;
            args.Type = PointerEventType::Move;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (down == _touchesDown.end()) {
                return;
            }
            // Secondary fingers are removed too, since the list must become empty before a new
            // primary touch can begin.
            _touchesDown.erase(down);
            if (!isPrimary) {
                return;
            }
            // A release away from the last position still counts as movement, so the evaluation
            // below sees the final delta together with the released press.
            args.Delta = event.Position - _touch.Position;
            _touch.Delta += args.Delta;
            _touch.Position = event.Position;
            _touch.Pressed = false;
            _touch.TouchId = -1;
            args.Type = PointerEventType::Up;
            break;
        }
        args.Position = _touch.Position;
        args.Pressed = _touch.Pressed;
    }
    // Action handlers run before pointer listeners, and args was filled in beforehand, so it
    // describes this event whatever those handlers do.
    detail::EvaluateEnabledActions(*this);
    _pointerEvent.Raise(this, args);
}

} // namespace engine::input
