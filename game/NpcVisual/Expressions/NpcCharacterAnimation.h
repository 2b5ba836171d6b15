/*
 * Names the body animations a preset can ask for and gives each a text form for JSON. The table is
 * separate from NpcReactionAnimations::GetAnimationName, which turns the same values into Animator
 * names. A new animation therefore needs an enumerator, a table entry and a case in that switch;
 * without the case it falls back to IsBreathing.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The body animations of a companion; the numbers are fixed.
enum class NpcCharacterAnimation {
    // No body animation: NpcEmotionController sets no Animator parameter for it, so such a preset
    // contributes only its face and particle.
    None = 0,
    HeadNod = 1,
    Acknowledge = 2,
    Excited = 3,
    Thinking = 4,
    Thankful = 5,
    Sad = 6,
    LookAround = 7,
    // Has no Animator name of its own; GetAnimationName answers IsBreathing for it.
    Fearful = 8,
    HappyIdle = 9,
    Whatever = 10,
    NorthernDance = 11,
    RumbaDance = 12,
    HeadShake = 13,
    Eat = 14,
    Exercise = 15,
    Clean = 16,
    Pet = 17,
    Sick = 18,
    // Plays the same Animator name as Acknowledge.
    Neutral = 19,
    Talking = 20,
    Laughing = 21,
    Angry = 22,
    Hungry = 23,
    Cure = 24,
    Dancing = 25,
    Crying = 26,
    Defeated = 27,
    HappyReaction = 28,
};

} // namespace game

// Sits outside namespace game because a specialization has to be declared in a namespace that
// encloses the primary template.
template <> struct engine::json::EnumNames<game::NpcCharacterAnimation> {
    // std::to_array deduces the length, so adding an entry needs no count to be updated.
    static constexpr auto Values = std::to_array<EnumEntry<game::NpcCharacterAnimation>>({
        {game::NpcCharacterAnimation::None, "None"},
        {game::NpcCharacterAnimation::HeadNod, "HeadNod"},
        {game::NpcCharacterAnimation::Acknowledge, "Acknowledge"},
        {game::NpcCharacterAnimation::Excited, "Excited"},
        {game::NpcCharacterAnimation::Thinking, "Thinking"},
        {game::NpcCharacterAnimation::Thankful, "Thankful"},
        {game::NpcCharacterAnimation::Sad, "Sad"},
        {game::NpcCharacterAnimation::LookAround, "LookAround"},
        {game::NpcCharacterAnimation::Fearful, "Fearful"},
        {game::NpcCharacterAnimation::HappyIdle, "HappyIdle"},
        {game::NpcCharacterAnimation::Whatever, "Whatever"},
        {game::NpcCharacterAnimation::NorthernDance, "NorthernDance"},
        {game::NpcCharacterAnimation::RumbaDance, "RumbaDance"},
        {game::NpcCharacterAnimation::HeadShake, "HeadShake"},
        {game::NpcCharacterAnimation::Eat, "Eat"},
        {game::NpcCharacterAnimation::Exercise, "Exercise"},
        {game::NpcCharacterAnimation::Clean, "Clean"},
        {game::NpcCharacterAnimation::Pet, "Pet"},
        {game::NpcCharacterAnimation::Sick, "Sick"},
        {game::NpcCharacterAnimation::Neutral, "Neutral"},
        {game::NpcCharacterAnimation::Talking, "Talking"},
        {game::NpcCharacterAnimation::Laughing, "Laughing"},
        {game::NpcCharacterAnimation::Angry, "Angry"},
        {game::NpcCharacterAnimation::Hungry, "Hungry"},
        {game::NpcCharacterAnimation::Cure, "Cure"},
        {game::NpcCharacterAnimation::Dancing, "Dancing"},
        {game::NpcCharacterAnimation::Crying, "Crying"},
        {game::NpcCharacterAnimation::Defeated, "Defeated"},
        {game::NpcCharacterAnimation::HappyReaction, "HappyReaction"},
    });
};
