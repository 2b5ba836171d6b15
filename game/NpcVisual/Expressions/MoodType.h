/*
 * Lists the idle moods and their JSON names; a new mood has to be added to both lists.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The idle mood a companion shows.
enum class MoodType {
    // Being zero, this is what a value-initialised mood holds.
    None = 0,
    Sad = 1,
    Happy = 2,
    Angry = 3,
};

} // namespace game

template <> struct engine::json::EnumNames<game::MoodType> {
    static constexpr auto Values = std::to_array<EnumEntry<game::MoodType>>({
        {game::MoodType::None, "None"},
        {game::MoodType::Sad, "Sad"},
        {game::MoodType::Happy, "Happy"},
        {game::MoodType::Angry, "Angry"},
    });
};
