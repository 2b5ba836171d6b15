/*
 * Numbers the companion expressions and pairs each with a text name for the JSON code. The enum
 * and the name table are separate lists, so a new expression has to be added to both.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// A companion's expressions and reactions; the numbers are fixed.
enum class EmotionType {
    // Zero is a real expression, so a value-initialised EmotionType is Laughing, not None.
    Laughing = 0,
    Joy = 1,
    Curious = 2,
    Angry = 3,
    Love = 4,
    Sorrow = 5,
    Annoyed = 6,
    Gossiping = 7,
    Frustrated = 8,
    Heartbreak = 9,
    // None sits inside the range at 10, so compare with the name rather than testing for zero.
    None = 10,
    Neutral = 11,
    Eating = 12,
    Cleaning = 13,
    Petting = 14,
    Exercising = 15,
    Sick = 16,
    IdleDance1 = 17,
    IdleDance2 = 18,
    Thankful = 19,
    Whatever = 20,
    Agreeing = 21,
    Nervous = 22,
    Excited = 23,
    HappyReaction = 24,
    Dirty = 25,
    Hungry = 26,
};

} // namespace game

// Placed outside namespace game because the template belongs to engine::json, and it has to be
// declared before anything uses the template for this enum.
template <> struct engine::json::EnumNames<game::EmotionType> {
    // std::to_array deduces the length, so a new row needs no count. The 27 values, 0 to 26, each
    // have a row whose text matches the enumerator.
    static constexpr auto Values = std::to_array<EnumEntry<game::EmotionType>>({
        {game::EmotionType::Laughing, "Laughing"},
        {game::EmotionType::Joy, "Joy"},
        {game::EmotionType::Curious, "Curious"},
        {game::EmotionType::Angry, "Angry"},
        {game::EmotionType::Love, "Love"},
        {game::EmotionType::Sorrow, "Sorrow"},
        {game::EmotionType::Annoyed, "Annoyed"},
        {game::EmotionType::Gossiping, "Gossiping"},
        {game::EmotionType::Frustrated, "Frustrated"},
        {game::EmotionType::Heartbreak, "Heartbreak"},
        {game::EmotionType::None, "None"},
        {game::EmotionType::Neutral, "Neutral"},
        {game::EmotionType::Eating, "Eating"},
        {game::EmotionType::Cleaning, "Cleaning"},
        {game::EmotionType::Petting, "Petting"},
        {game::EmotionType::Exercising, "Exercising"},
        {game::EmotionType::Sick, "Sick"},
        {game::EmotionType::IdleDance1, "IdleDance1"},
        {game::EmotionType::IdleDance2, "IdleDance2"},
        {game::EmotionType::Thankful, "Thankful"},
        {game::EmotionType::Whatever, "Whatever"},
        {game::EmotionType::Agreeing, "Agreeing"},
        {game::EmotionType::Nervous, "Nervous"},
        {game::EmotionType::Excited, "Excited"},
        {game::EmotionType::HappyReaction, "HappyReaction"},
        {game::EmotionType::Dirty, "Dirty"},
        {game::EmotionType::Hungry, "Hungry"},
    });
};
