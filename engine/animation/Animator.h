#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::animation {

// Plays an animator controller's state table on the base layer. Nothing is drawn: the animator keeps
// its parameters and the current state's name, which game code polls.
//
// Parameters are named bools, floats, ints and triggers; any name may be set (reading an unset one
// gives false, 0 or "not set"). In each Update (scaled game time):
//  1. a timed state whose duration has passed returns to the default state;
//  2. the first set trigger (in the order they were set) that the controller's table knows is used up
//     and the animator enters its state from the start, from whatever state it was in; triggers the
//     table does not know stay set until ResetTrigger or Rebind.
// The frame in which a state is entered does not count toward its duration, so a state of duration D
// entered in one frame lasts until the first later frame by which D seconds have passed.
//
// Disabling the animator resets it (Rebind) unless KeepStateOnDisable is set; while disabled it does
// not advance.
class Animator : public scene::Component {
public:
    std::shared_ptr<const AnimatorController> GetController() const { return _controller; }
    // Sets the controller and rebinds.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // The base layer's current state; empty without a controller.
    const std::string& GetCurrentStateName() const { return _state; }
    bool IsInState(std::string_view name) const { return _state == name; }
    // Seconds spent in the current state.
    float GetCurrentStateTime() const { return _stateTime; }
    // The controller's clip of that name; 0 when absent or without a controller.
    float GetClipLength(std::string_view name) const;

    bool GetKeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    // Back to the default state, every parameter cleared.
    void Rebind();

    void Update() override;
    void OnDisable() override;

private:
    std::int64_t CurrentFrame() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    std::vector<std::string> _triggers;
    std::string _state;
    float _stateTime = 0.0f;
    float _stateDuration = 0.0f;
    bool _timed = false;
    std::int64_t _enteredFrame = -1;
    bool _keepStateOnDisable = false;
};

} // namespace engine::animation
