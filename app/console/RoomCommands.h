#pragma once

#include "app/console/GameCommands.h"

#include <glm/glm.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class FrameLoop;
}
namespace engine::di {
class Container;
}
namespace engine::input {
class InputSystem;
}
namespace engine::scene {
class Scene;
}

namespace app {

// Presses on points of the screen with the mouse, one after the other: the pointer moves to the point in
// one frame, and is pressed and released there in a later one (as a player's pointer stays over a point
// before pressing it), so what lies under the point in that frame takes the press: a control of the user
// interface, or else a touchable object of the room.
class ScreenTaps {
public:
    ScreenTaps(engine::FrameLoop& loop, engine::input::InputSystem& input);
    ~ScreenTaps();
    ScreenTaps(const ScreenTaps&) = delete;
    ScreenTaps& operator=(const ScreenTaps&) = delete;

    // Screen pixels, origin at the bottom-left corner.
    void Tap(glm::vec2 point);
    // Presses at the point, moves the held pointer right and back over a frame per step, and releases.
    void Stroke(glm::vec2 point);
    // Taps and strokes not ended yet.
    std::size_t PendingCount() const { return _taps.size(); }

private:
    enum class Stage { Idle, Moving, Dragging, Pressed };
    void Queue(std::vector<glm::vec2> points);
    void Begin();
    void OnEndOfFrame();

    engine::FrameLoop& _loop;
    engine::input::InputSystem& _input;
    std::uint64_t _hook = 0;
    std::deque<std::vector<glm::vec2>> _taps; // the points of each gesture: one for a tap
    std::size_t _nextPoint = 0;
    Stage _stage = Stage::Idle;
};

// The commands of the room:
//   tap <x> <y>       presses the screen at that point (pixels from the bottom-left corner)
//   stroke <x> <y>    presses there and drags the held pointer right and back (strokes the companion)
//   room              lists the scenery, each decoration slot with what it shows, and each touchable
//                     object of the room with the screen point where the camera sees it and whether it
//                     can be touched now
//   scenery <type>    switches the room's scenery (Default, Kitchen or Bathroom), as the caring screen does
std::vector<ExtraConsoleCommand> RoomCommands(engine::di::Container& container, engine::scene::Scene& scene,
                                              ScreenTaps& taps);
// The same over the container of the scene loaded when a command runs (a reload brings a fresh one).
std::vector<ExtraConsoleCommand> RoomCommands(std::function<engine::di::Container&()> container,
                                              engine::scene::Scene& scene, ScreenTaps& taps);

} // namespace app
