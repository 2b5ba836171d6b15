#pragma once

#include "engine/json/EnumNames.h"

#include <array>
#include <string>

namespace game {

// The sound effects the game plays.
enum class SoundType {
    ButtonPress = 0,
    WindowOpen = 1,
    WindowClose = 2,
    Petting = 3,
    Cleaning = 4,
    Exercising = 5,
    Eating = 6,
};

// The enumerator's name, or its number when it has none.
std::string ToText(SoundType type);

} // namespace game

template <> struct engine::json::EnumNames<game::SoundType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::SoundType>>({
        {game::SoundType::ButtonPress, "ButtonPress"},
        {game::SoundType::WindowOpen, "WindowOpen"},
        {game::SoundType::WindowClose, "WindowClose"},
        {game::SoundType::Petting, "Petting"},
        {game::SoundType::Cleaning, "Cleaning"},
        {game::SoundType::Exercising, "Exercising"},
        {game::SoundType::Eating, "Eating"},
    });
};
