/*
 * Stands between a pressable room object and the listeners registered on it: it is usable when at
 * least one of them is, and a press goes to each usable one. RefreshInteractableStatus turns that
 * answer into a pulsing outline, and has to be called when a listener's answer may have changed,
 * since Update only animates the width and does not ask again. Listeners, outlined objects and
 * outlines are held by handles, and dead ones are skipped.
 */
#include "game/World/Interactable/WorldInteractableObject.h"

#include "engine/scene/Scene.h"
#include "game/World/Interactable/WorldInteractableObjectListener.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Runs from 0 up to `length` and back down to 0 as `t` goes from 0 to 2 * `length`, and repeats.
float PingPong(float t, float length) {
    // The length must be above 0, as the period is divided by. With length 3 the period is 6: t =
    // 4 gives 3 - |4 - 3| = 2, on the way down, and t = 7 wraps to 1 and gives 1.
    const float period = 2.0f * length;
    const float repeated = t - std::floor(t / period) * period;
    return length - std::abs(repeated - length);
}

} // namespace

void WorldInteractableObject::SetOutlinedObjects(const std::vector<engine::scene::GameObject*>& objects) {
    _outlinedObjects.clear();
    for (engine::scene::GameObject* object : objects) {
        _outlinedObjects.emplace_back(object);
    }
}

// Answers a separate list, so a listener that registers or unregisters during a caller's loop
// changes _listeners without disturbing that loop.
std::vector<WorldInteractableObjectListener*> WorldInteractableObject::Listeners() const {
    std::vector<WorldInteractableObjectListener*> listeners;
    for (const auto& handle : _listeners) {
        if (WorldInteractableObjectListener* listener = handle.Get()) {
            listeners.push_back(listener);
        }
    }
    return listeners;
}

void WorldInteractableObject::RegisterListener(WorldInteractableObjectListener& listener) {
    _listeners.emplace_back(&listener);
}

void WorldInteractableObject::UnregisterListener(WorldInteractableObjectListener& listener) {
    // Sweeps out handles of listeners already gone along with the one asked for.
    std::erase_if(_listeners,
                  [&listener](const auto& handle) { return !handle.IsAlive() || handle.Get() == &listener; });
}

bool WorldInteractableObject::IsInteractable() {
    for (WorldInteractableObjectListener* listener : Listeners()) {
        if (listener->IsInteractable()) {
            return true;
        }
    }
    return false;
}

void WorldInteractableObject::TryInteract(const WorldInteractionArgs& args) {
    for (WorldInteractableObjectListener* listener : Listeners()) {
        // Asked again right before each call, since an earlier listener's Interact may have
        // changed what is still usable.
        if (listener->IsInteractable()) {
            listener->Interact(args);
        }
    }
}

void WorldInteractableObject::RefreshInteractableStatus() {
    const bool usable = IsInteractable();
    // Acts only on a change of state, so refreshing repeatedly costs no more than the query.
    if (usable && !_isOutlining) {
        Outline();
    } else if (!usable && _isOutlining) {
        StopOutline();
    }
}

void WorldInteractableObject::Outline() {
    _isOutlining = true;
    // The outline components are added once, when the object first becomes usable, and are only
    // switched on and off after that. Objects passed to SetOutlinedObjects later than this get no
    // outline.
    if (!_outlinesMade) {
        _outlinesMade = true;
        for (const auto& handle : _outlinedObjects) {
            if (engine::scene::GameObject* object = handle.Get()) {
                auto& outline = object->AddComponent<engine::render::MeshOutline>();
                // Stays invisible until Update sets the first width of the pulse.
                outline.SetWidth(0.0f);
                outline.SetColor(OutlineColor);
                outline.SetMode(engine::render::OutlineMode::VisibleOnly);
                _activeOutlineObjects.emplace_back(&outline);
            }
        }
    }
    for (engine::render::MeshOutline* outline : GetOutlines()) {
        outline->SetEnabled(true);
    }
}

void WorldInteractableObject::StopOutline() {
    _isOutlining = false;
    for (engine::render::MeshOutline* outline : GetOutlines()) {
        outline->SetEnabled(false);
    }
}

std::vector<engine::render::MeshOutline*> WorldInteractableObject::GetOutlines() const {
    std::vector<engine::render::MeshOutline*> outlines;
    for (const auto& handle : _activeOutlineObjects) {
        if (engine::render::MeshOutline* outline = handle.Get()) {
            outlines.push_back(outline);
        }
    }
    return outlines;
}

void WorldInteractableObject::Update() {
    if (!_isOutlining) {
        return;
    }
    const auto t = static_cast<float>(GetScene().GetLoop().Time().Time());
    // The width moves 3 units per second between the two limits, so a full pulse takes 2 * (max -
    // min) / 3 seconds. It depends on the loop's time alone, not on when the outline came on, so
    // objects in the same scene pulse in step.
    const float width = OutlineWidthMin + PingPong(t * 3.0f, OutlineWidthMax - OutlineWidthMin);
    for (const auto& handle : _activeOutlineObjects) {
        if (engine::render::MeshOutline* outline = handle.Get()) {
            outline->SetWidth(width);
        }
    }
}

} // namespace game
