/*
 * Data classes that pair an emotion with a body animation and an optional particle template, read
 * through the preset interface and described field by field for JSON. The base holds the three
 * shared values, the reaction class adds only its own type and record name, and the mood class
 * adds a mood as its lookup key. Both derived records are built on the base record, so a member
 * added there reaches both.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "game/NpcVisual/Expressions/INpcAnimationPreset.h"
#include "game/NpcVisual/Expressions/MoodType.h"

#include <string>

namespace game {

// An authored expression preset.
class NpcAnimationPresetScriptableObject : public INpcAnimationPreset {
public:
    NpcAnimationPresetScriptableObject() = default;
    // The member function NpcCharacterAnimation hides the enum of the same name inside the class,
    // hence the game:: qualification here and below.
    NpcAnimationPresetScriptableObject(EmotionType emotion, game::NpcCharacterAnimation animation,
                                       std::string particle = {})
        : _messageEmotion(emotion), _npcCharacterAnimation(animation),
          _particleEffectPrefab(std::move(particle)) {}

    EmotionType MessageEmotion() const override { return _messageEmotion; }
    game::NpcCharacterAnimation NpcCharacterAnimation() const override { return _npcCharacterAnimation; }
    const std::string& ParticleEffectPrefab() const override { return _particleEffectPrefab; }

    // The strings are the JSON keys and are independent of the field names: a field can be renamed
    // freely, but a changed string changes the data format.
    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcAnimationPresetScriptableObject>(
            "NpcAnimationPresetScriptableObject",
            Member("MessageEmotion", &NpcAnimationPresetScriptableObject::_messageEmotion),
            Member("NpcCharacterAnimation", &NpcAnimationPresetScriptableObject::_npcCharacterAnimation),
            Member("ParticleEffectPrefab", &NpcAnimationPresetScriptableObject::_particleEffectPrefab));
    }

private:
    EmotionType _messageEmotion = EmotionType::None;
    game::NpcCharacterAnimation _npcCharacterAnimation = game::NpcCharacterAnimation::None;
    std::string _particleEffectPrefab;
};

// A reaction preset, looked up by its emotion.
class NpcEmotionPresetScriptableObject final : public NpcAnimationPresetScriptableObject {
public:
    using NpcAnimationPresetScriptableObject::NpcAnimationPresetScriptableObject;

    // Hides the inherited JsonRecord, which describes the base type under the base name.
    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcEmotionPresetScriptableObject>(
            "NpcEmotionPresetScriptableObject", NpcAnimationPresetScriptableObject::JsonRecord());
    }
};

// An idle mood preset, looked up by its mood.
class NpcMoodPresetScriptableObject final : public NpcAnimationPresetScriptableObject {
public:
    NpcMoodPresetScriptableObject() = default;
    NpcMoodPresetScriptableObject(game::MoodType mood, EmotionType emotion,
                                  game::NpcCharacterAnimation animation, std::string particle = {})
        : NpcAnimationPresetScriptableObject(emotion, animation, std::move(particle)), _moodType(mood) {}

    game::MoodType MoodType() const { return _moodType; }

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcMoodPresetScriptableObject>(
            "NpcMoodPresetScriptableObject", NpcAnimationPresetScriptableObject::JsonRecord(),
            engine::json::Member("MoodType", &NpcMoodPresetScriptableObject::_moodType));
    }

private:
    // Selects the preset only; the face shown with it comes from MessageEmotion.
    game::MoodType _moodType = game::MoodType::None;
};

} // namespace game
