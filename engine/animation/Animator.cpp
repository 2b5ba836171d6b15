/*
 * Keeps named parameters and one current state, and moves that state by the controller's trigger
 * table. Setters only record values; `Update` is where triggers are used up and timed states
 * expire, with time taken from the scene's loop. `SetController` and, by default, `OnDisable` go
 * through `Rebind`, which drops parameters and pending triggers.
 */
#include "engine/animation/Animator.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine::animation {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

void Animator::SetBool(std::string_view name, bool value) {
    _bools.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    _floats.insert_or_assign(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    const auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    _ints.insert_or_assign(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
    const auto it = _ints.find(name);
    return it != _ints.end() ? it->second : 0;
}

// Setting a trigger that is still pending changes nothing: it fires once and keeps its place in
// the order.
void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) {
        _triggers.emplace_back(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

float Animator::GetClipLength(std::string_view name) const {
    return _controller ? _controller->GetClipLength(name) : 0.0f;
}

void Animator::Rebind() {
    _bools.clear();
    _floats.clear();
    _ints.clear();
    _triggers.clear();
    _state = _controller ? _controller->GetDefaultState() : std::string();
    _stateTime = 0.0f;
    _stateDuration = 0.0f;
    _timed = false;
    _enteredFrame = -1;
}

std::int64_t Animator::CurrentFrame() const {
    return GetScene().GetLoop().FrameCount();
}

void Animator::Update() {
    if (!_controller) {
        return;
    }
    const std::int64_t frame = CurrentFrame();
    // With 0.25 s frames, a 0.5 s state entered in frame 10 stands at 0.25 in frame 11 and reaches
    // 0.5 in frame 12, where it returns to the default.
    if (_enteredFrame != frame) {
        _stateTime += GetScene().GetLoop().Time().DeltaTime();
        if (_timed && _stateTime >= _stateDuration) {
            _state = _controller->GetDefaultState();
            _stateTime = 0.0f;
            _timed = false;
            _enteredFrame = frame;
        }
    }
    // Runs after the expiry check, so a trigger pending when a state ends is entered in that same
    // frame.
    for (auto it = _triggers.begin(); it != _triggers.end(); ++it) {
        if (const TriggerTransition* transition = _controller->FindTrigger(*it)) {
            // `transition` points into the controller's table, so it outlives the erased name. The
            // erase invalidates `it`, which makes the `break` below necessary.
            _triggers.erase(it);
            _state = transition->State;
            _stateTime = 0.0f;
            _stateDuration = transition->Duration;
            _timed = true;
            _enteredFrame = frame;
            break;
        }
    }
}

void Animator::OnDisable() {
    if (!_keepStateOnDisable) {
        Rebind();
    }
}

} // namespace engine::animation
