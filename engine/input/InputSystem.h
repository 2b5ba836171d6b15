#pragma once

#include "engine/events/Event.h"
#include "engine/input/IPointerOverUiQuery.h"
#include "engine/loop/FrameLoop.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine::input {

// The controls an input binding can name, with their paths:
//   "<Mouse>/leftButton"                  button, 1 while held
//   "<Mouse>/position"                    2D, screen pixels
//   "<Mouse>/delta"                       2D, pixels moved during the frame
//   "<Touchscreen>/primaryTouch/press"    button, 1 while the primary touch is down
//   "<Touchscreen>/primaryTouch/position" 2D, screen pixels
//   "<Touchscreen>/primaryTouch/delta"    2D, pixels moved during the frame
// Paths compare case-insensitively.
enum class InputControl {
    None,
    MouseLeftButton,
    MousePosition,
    MouseDelta,
    TouchPress,
    TouchPosition,
    TouchDelta,
};

// The control of a path; None for an unknown path.
InputControl ParseControlPath(std::string_view path);
// "Mouse", "Touchscreen", or empty for None.
std::string_view ControlDevice(InputControl control);
bool IsButtonControl(InputControl control);

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct MouseState {
    glm::vec2 Position{0.0f};
    // Movement during the current frame; back to zero in the next frame without movement.
    glm::vec2 Delta{0.0f};
    bool LeftButton = false;
};

// The primary touch: the touch that began while no other touch was down. Other fingers do not move it.
struct PrimaryTouchState {
    bool Pressed = false;
    // The id of the primary touch while it is down; -1 otherwise.
    int TouchId = -1;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};
};

enum class PointerDevice { Mouse, Touch };
enum class PointerEventType { Down, Move, Up };

// One processed pointer event, for the UI layer (press, move and release of the mouse's left button or
// the primary touch). A cancelled touch is reported as Up.
struct PointerEventArgs {
    PointerDevice Device = PointerDevice::Mouse;
    int PointerId = -1;
    PointerEventType Type = PointerEventType::Move;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};
    bool Pressed = false;
};

// The input devices of one frame loop (a mouse and a touch screen) and the driver of input actions.
//
// Screen positions are in pixels with the origin at the bottom-left corner, y up.
//
// Input comes as queued events (the Queue* methods: synthetic input for tests and the console front
// end, or a platform backend). The events are processed in the frame loop's Input phase:
//  1. the frame deltas of the previous frame are cleared: at once for a device without events in this
//     frame, else together with that device's first event (an action never sees a zero delta between
//     two moves of consecutive frames);
//  2. every enabled input action is evaluated once (a delta that went back to zero cancels, an enabled
//     action checks the initial state);
//  3. each event in queue order: the device state changes, every enabled action is evaluated (in the
//     order the actions were enabled), then PointerEvent is raised. A press and a release in the same
//     frame therefore still start, perform and cancel an action.
//
// One per thread at a time is expected; Current() is the most recently created one alive. Main thread
// only. Create it after its frame loop and destroy it before.
class InputSystem {
public:
    static constexpr int MousePointerId = -1;

    explicit InputSystem(FrameLoop& loop = FrameLoop::Current());
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem& Current();
    static InputSystem* TryCurrent();

    FrameLoop& GetLoop() const { return _loop; }

    // A movement: the delta grows by the distance.
    void QueueMouseMove(glm::vec2 position);
    // Puts the pointer there without movement (the delta stays), as a touch lands.
    void QueueMouseWarp(glm::vec2 position);
    // The left button.
    void QueueMouseButton(bool pressed);
    // Warp there, press and release, all in one frame: a click without movement.
    void QueueMouseClick(glm::vec2 position);
    void QueueTouch(int touchId, TouchPhase phase, glm::vec2 position);
    std::size_t PendingEventCount() const { return _queue.size(); }

    const MouseState& GetMouse() const { return _mouse; }
    const PrimaryTouchState& GetPrimaryTouch() const { return _touch; }
    // The current value of a control: 2D controls as they are, buttons as (1, 0) or (0, 0).
    glm::vec2 ReadControl(InputControl control) const;

    Event<PointerEventArgs, InputSystem>& PointerEvent() { return _pointerEvent; }

    // The UI layer's answer to "is this pointer over the UI"; nullptr (the default) answers false. The
    // query is not owned and must outlive its registration.
    void SetPointerOverUiQuery(const IPointerOverUiQuery* query) { _pointerOverUi = query; }
    bool IsPointerOverUi(int pointerId = MousePointerId) const {
        return _pointerOverUi && _pointerOverUi->IsPointerOverUi(pointerId);
    }

private:
    enum class EventKind { MouseMove, MouseWarp, MouseButton, Touch };
    struct QueuedEvent {
        EventKind Kind;
        glm::vec2 Position{0.0f};
        bool Pressed = false;
        int TouchId = 0;
        TouchPhase Phase = TouchPhase::Began;
    };

    void Process();
    void Apply(const QueuedEvent& event);

    FrameLoop& _loop;
    FrameLoop::HookId _hook = 0;
    InputSystem* _previous = nullptr;
    std::vector<QueuedEvent> _queue;
    std::vector<QueuedEvent> _batch;
    std::vector<int> _touchesDown;
    MouseState _mouse;
    PrimaryTouchState _touch;
    bool _mouseDeltaStale = false;
    bool _touchDeltaStale = false;
    const IPointerOverUiQuery* _pointerOverUi = nullptr;
    Event<PointerEventArgs, InputSystem> _pointerEvent;
};

} // namespace engine::input
