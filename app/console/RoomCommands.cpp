/*
 * Turns console text into touches on the room and changes of scenery, and prints what the room
 * holds. ListRoom projects touchable objects to screen points, which can then be given to tap or
 * stroke. ScreenTaps queues pointer paths and plays them one at a time: its hook at the end of the
 * frame goes from the warp to the press, through any drag points, to the release, and takes a step
 * only when the input system has no pending events. The commands keep references to the scene and
 * the taps, which must outlive them.
 */
#include "app/console/RoomCommands.h"

#include "app/console/ConsoleCommand.h"
#include "engine/camera/Camera.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/UI/ItemShop/ShopCosmeticPreviewController.h"
#include "game/World/Interactable/WorldInteractableObject.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace app {

namespace {

// The whole text has to be a number: "12px" stops before the end and fails, and so does an empty
// text. from_chars also reads "inf" and "nan", which the last test refuses.
bool ParseNumber(const std::string& text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// "540 960" gives {540, 960}. "540" leaves y empty and "1 2 3" leaves "3" in rest, so both are
// refused.
glm::vec2 ParsePoint(const std::string& argument) {
    std::istringstream words(argument);
    std::string x;
    std::string y;
    std::string rest;
    words >> x >> y >> rest;
    glm::vec2 point{0.0f};
    if (!rest.empty() || !ParseNumber(x, point.x) || !ParseNumber(y, point.y)) {
        throw ConsoleCommandError(
            engine::Format("tap needs the x and y of a screen point in pixels, not `{0}`", argument));
    }
    return point;
}

// Where the camera sees the object: the centre of its collider, or its position.
glm::vec3 TouchPoint(const engine::scene::GameObject& object) {
    // Collider centres are local to the object, so they go through its transform. An object with
    // both kinds of collider is touched at the box.
    const engine::scene::Transform& transform = object.GetTransform();
    if (const auto* box = object.GetComponent<engine::physics::BoxCollider>()) {
        return transform.TransformPoint(box->GetCenter());
    }
    if (const auto* sphere = object.GetComponent<engine::physics::SphereCollider>()) {
        return transform.TransformPoint(sphere->GetCenter());
    }
    return transform.GetPosition();
}

void ListRoom(engine::di::Container& container, engine::scene::Scene& scene, const std::string& argument,
              std::ostream& out) {
    if (!argument.empty()) {
        throw ConsoleCommandError("room takes nothing after it");
    }
    // The scenery and the slots are optional here: without the loader or the provider their lines
    // are left out and the listing goes on.
    if (auto* scenery = container.TryResolve<game::SceneryLoader>()) {
        out << "[room] scenery " << engine::json::EnumName(scenery->LoadedSceneryType()).value_or("?")
            << "\n";
    }
    if (auto* slots = container.TryResolve<game::DecorationLocationProvider>()) {
        for (const game::DecorationLocation* slot : slots->GetAllDecorationLocations()) {
            out << "[room] slot " << slot->GetDecorationLocationId() << ": ";
            // The object decides whether the slot counts as filled; the colour is added only when
            // its id is valid.
            if (slot->GetCurrentDecorationObject()) {
                out << slot->GetCurrentDecorationId().ToString();
                if (slot->GetCurrentColorId().IsValid()) {
                    out << " in " << slot->GetCurrentColorId().ToString();
                }
            } else {
                out << "nothing";
            }
            out << (slot->IsChanging() ? " (changing)" : "") << "\n";
        }
    }
    const engine::camera::Camera* camera = engine::camera::Camera::Main();
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
        for (game::WorldInteractableObject* touchable :
             scene.GetRoot(i).GetComponentsInChildren<game::WorldInteractableObject>()) {
            const engine::scene::GameObject& object = touchable->GetGameObject();
            // An object being destroyed can still be found in the hierarchy, but is no longer
            // something to touch.
            if (object.IsDestroying()) {
                continue;
            }
            out << "[room] touch " << object.GetName();
            const glm::vec3 screen =
                camera ? camera->WorldToScreenPoint(TouchPoint(object)) : glm::vec3(0.0f);
            // With a depth of zero or less the point is not in front of the camera, and its
            // projected x and y name no place to tap. Without a camera there is no point at all.
            if (camera && screen.z > 0.0f) {
                out << " at " << std::lround(screen.x) << " " << std::lround(screen.y);
            } else {
                out << " out of view";
            }
            bool usable = false;
            // A check that throws is logged and counts as not usable, so one object cannot cut the
            // listing short.
            try {
                usable = touchable->IsInteractable();
            } catch (const std::exception& error) {
                engine::Log::Exception(error);
            }
            out << (usable ? " (can be touched now)" : " (not now)") << "\n";
        }
        // The shop's outfit preview stands in for the room's companion.
        for (game::ShopCosmeticPreviewController* preview :
             scene.GetRoot(i).GetComponentsInChildren<game::ShopCosmeticPreviewController>()) {
            // The loop below reads through the outfit, so a preview without one, or without a
            // model, is passed over.
            if (!preview->PreviewModel() || !preview->PreviewOutfit()) {
                continue;
            }
            out << "[room] shop preview wearing";
            for (const auto& [slot, id] : preview->PreviewOutfit()->EquippedUnlockables) {
                out << " " << engine::json::EnumName(slot).value_or("?") << " "
                    << (id.IsValid() ? id.ToString() : "nothing") << ";";
            }
            out << "\n";
        }
    }
    out << std::flush;
}

void SwitchScenery(engine::di::Container& container, const std::string& argument) {
    // None is a value of the enum and may parse like the others, so it is refused separately.
    const auto type = engine::json::ParseEnumName<game::SceneryType>(argument);
    if (!type || *type == game::SceneryType::None) {
        throw ConsoleCommandError(
            engine::Format("scenery needs Default, Kitchen or Bathroom, not `{0}`", argument));
    }
    auto* scenery = container.TryResolve<game::SceneryLoader>();
    if (!scenery) {
        throw std::runtime_error("this game has no sceneries");
    }
    // The load is started and not waited for, so the command can return before the new scenery is
    // in place.
    scenery->LoadScenery(*type).Forget();
}

} // namespace

ScreenTaps::ScreenTaps(engine::FrameLoop& loop, engine::input::InputSystem& input)
    : _loop(loop), _input(input) {
    // The hook's closure holds this object, which is why the destructor has to remove it.
    _hook = _loop.AddHook(engine::FramePhase::EndOfFrame, [this] { OnEndOfFrame(); });
}

ScreenTaps::~ScreenTaps() {
    _loop.RemoveHook(_hook);
}

void ScreenTaps::Tap(glm::vec2 point) {
    Queue({point});
}

// Goes two steps to the right and back, ending where it began: from 100 200 the x values are 100,
// 140, 180, 140 and 100, with y staying at 200.
void ScreenTaps::Stroke(glm::vec2 point) {
    constexpr float Step = 40.0f;
    Queue({point, point + glm::vec2(Step, 0), point + glm::vec2(2 * Step, 0), point + glm::vec2(Step, 0),
           point});
}

// Starts the path only when nothing is being played; otherwise it waits until OnEndOfFrame reaches
// it. A path needs at least one point, because Begin reads the first.
void ScreenTaps::Queue(std::vector<glm::vec2> points) {
    _taps.push_back(std::move(points));
    if (_stage == Stage::Idle) {
        Begin();
    }
}

void ScreenTaps::Begin() {
    _input.QueueMouseWarp(_taps.front().front());
    // The warp already covers point 0, so a drag goes on from point 1.
    _nextPoint = 1;
    _stage = Stage::Moving;
}

void ScreenTaps::OnEndOfFrame() {
    // Waiting for the queue to empty keeps the steps apart: the press is not queued until the warp
    // has been taken, nor a drag move until the one before it.
    if (_stage == Stage::Idle || _input.PendingEventCount() > 0) {
        return;
    }
    const std::vector<glm::vec2>& points = _taps.front();
    if (_stage == Stage::Moving) {
        // The pointer has stood on the point for a frame: press there.
        _input.QueueMouseButton(true);
        if (points.size() > 1) {
            _stage = Stage::Dragging;
            return;
        }
        // A path of one point has no drag, so its release is queued together with the press.
        _input.QueueMouseButton(false);
        _stage = Stage::Pressed;
        return;
    }
    if (_stage == Stage::Dragging) {
        // One move is queued per step. The five points of a stroke give four moves, and the step
        // after them releases the button.
        if (_nextPoint < points.size()) {
            _input.QueueMouseMove(points[_nextPoint++]);
        } else {
            _input.QueueMouseButton(false);
            _stage = Stage::Pressed;
        }
        return;
    }
    // Only the Pressed stage gets here, once the release has been taken. The path stays at the
    // front of the queue until now because the earlier stages read their points from it. A waiting
    // path begins in this same call.
    _taps.pop_front();
    _stage = Stage::Idle;
    if (!_taps.empty()) {
        Begin();
    }
}

std::vector<ExtraConsoleCommand> RoomCommands(engine::di::Container& container, engine::scene::Scene& scene,
                                              ScreenTaps& taps) {
    return RoomCommands([&container]() -> engine::di::Container& { return container; }, scene, taps);
}

// The container function is copied into the closures and called at each run, so these commands can
// follow a changing container, while the scene and the taps stay the objects given here.
std::vector<ExtraConsoleCommand> RoomCommands(std::function<engine::di::Container&()> container,
                                              engine::scene::Scene& scene, ScreenTaps& taps) {
    return {
        {"tap", "tap <x> <y>",
         [&taps](const std::string& argument, std::ostream&) {
             taps.Tap(ParsePoint(argument));
         }},
        {"stroke", "stroke <x> <y>",
         [&taps](const std::string& argument, std::ostream&) {
             taps.Stroke(ParsePoint(argument));
         }},
        {"room", "room",
         [container, &scene](const std::string& argument, std::ostream& out) {
             ListRoom(container(), scene, argument, out);
         }},
        {"scenery", "scenery <Default|Kitchen|Bathroom>",
         [container](const std::string& argument, std::ostream&) {
             SwitchScenery(container(), argument);
         }},
    };
}

} // namespace app
