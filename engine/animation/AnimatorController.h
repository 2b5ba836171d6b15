#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::animation {

struct AnimationClipInfo {
    std::string Name;
    float Length = 0.0f; // seconds
};

// A trigger leads from any state to `State`, which lasts `Duration` seconds of game time before the
// animator returns to the default state.
struct TriggerTransition {
    std::string Trigger;
    std::string State;
    float Duration = 0.0f;
};

// The content an animator plays: its clips (names and lengths), the default state of the base layer,
// and a table of trigger transitions. Read-only once shared between animators.
//
// JSON form:
//   {"name": "Companion", "defaultState": "breathing",
//    "clips": [{"name": "laughing", "length": 2.5}],
//    "triggers": [{"trigger": "laughing", "state": "laughing", "duration": 2.5},
//                 {"trigger": "headNod", "state": "headNod"}]}
// A trigger without "duration" lasts as long as the clip named after its state (0 without one).
class AnimatorController {
public:
    explicit AnimatorController(std::string defaultState, std::string name = {});

    // Throws std::invalid_argument for malformed text or a negative length or duration.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view json);

    const std::string& GetName() const { return _name; }
    const std::string& GetDefaultState() const { return _defaultState; }

    void AddClip(std::string name, float lengthSeconds);
    const std::vector<AnimationClipInfo>& GetClips() const { return _clips; }
    // The length of the first clip of that name; 0 when there is none.
    float GetClipLength(std::string_view name) const;

    void AddTrigger(std::string trigger, std::string state, float durationSeconds);
    // Lasting as long as the clip named after the state, as it is when added.
    void AddTrigger(std::string trigger, std::string state);
    const std::vector<TriggerTransition>& GetTriggers() const { return _triggers; }
    // The first transition of that trigger, or nullptr.
    const TriggerTransition* FindTrigger(std::string_view trigger) const;

private:
    std::string _name;
    std::string _defaultState;
    std::vector<AnimationClipInfo> _clips;
    std::vector<TriggerTransition> _triggers;
};

} // namespace engine::animation
