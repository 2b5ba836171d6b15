/*
 * Builds and searches the table of clips and trigger transitions that animators play from.
 * `FromJson` fills it through the same `Add` methods that code can call, so both ways get the same
 * checks. Lookups scan in the order of adding, and the first match wins over later duplicates.
 */
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace engine::animation {

AnimatorController::AnimatorController(std::string defaultState, std::string name)
    : _name(std::move(name)), _defaultState(std::move(defaultState)) {}

void AnimatorController::AddClip(std::string name, float lengthSeconds) {
    // Written as a negated `>=` so that NaN is refused too; `lengthSeconds < 0` would let it
    // through.
    if (!(lengthSeconds >= 0.0f)) {
        throw std::invalid_argument("The clip `" + name + "` needs a length of 0 or more");
    }
    _clips.push_back({std::move(name), lengthSeconds});
}

float AnimatorController::GetClipLength(std::string_view name) const {
    for (const auto& clip : _clips) {
        if (clip.Name == name) {
            return clip.Length;
        }
    }
    return 0.0f;
}

void AnimatorController::AddTrigger(std::string trigger, std::string state, float durationSeconds) {
    if (!(durationSeconds >= 0.0f)) {
        throw std::invalid_argument("The trigger `" + trigger + "` needs a duration of 0 or more");
    }
    _triggers.push_back({std::move(trigger), std::move(state), durationSeconds});
}

void AnimatorController::AddTrigger(std::string trigger, std::string state) {
    // Read before the call, because `state` is moved from there and the order of evaluating
    // arguments is not fixed.
    const float length = GetClipLength(state);
    AddTrigger(std::move(trigger), std::move(state), length);
}

// The pointer leads into the vector, so a later `AddTrigger` can invalidate it.
const TriggerTransition* AnimatorController::FindTrigger(std::string_view trigger) const {
    for (const auto& transition : _triggers) {
        if (transition.Trigger == trigger) {
            return &transition;
        }
    }
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view json) {
    try {
        const nlohmann::json root = nlohmann::json::parse(json);
        auto controller = std::make_shared<AnimatorController>(root.at("defaultState").get<std::string>(),
                                                               root.value("name", std::string()));
        // Clips go in before triggers, since a trigger without "duration" looks up its clip at
        // once: with a 2.5 s "laughing" clip it lasts 2.5, and without that clip 0.
        for (const auto& clip : root.value("clips", nlohmann::json::array())) {
            controller->AddClip(clip.at("name").get<std::string>(), clip.at("length").get<float>());
        }
        for (const auto& trigger : root.value("triggers", nlohmann::json::array())) {
            auto name = trigger.at("trigger").get<std::string>();
            auto state = trigger.at("state").get<std::string>();
            if (trigger.contains("duration")) {
                controller->AddTrigger(std::move(name), std::move(state),
                                       trigger.at("duration").get<float>());
            } else {
                controller->AddTrigger(std::move(name), std::move(state));
            }
        }
        return controller;
    } catch (const nlohmann::json::exception& error) {
        // Turns JSON errors into the promised type; the `Add` methods' own `std::invalid_argument`
        // passes by unchanged.
        throw std::invalid_argument(std::string("Animator controller: ") + error.what());
    }
}

} // namespace engine::animation
