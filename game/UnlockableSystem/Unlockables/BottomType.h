/*
 * Defines the two bottom cuts and the names that stand for them in JSON.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// Cut of an outfit bottom.
enum class BottomType {
    Pants = 0,
    Skirt = 1,
};

} // namespace game

// A new cut needs its entry here too.
template <> struct engine::json::EnumNames<game::BottomType> {
    static constexpr auto Values = std::to_array<EnumEntry<game::BottomType>>({
        {game::BottomType::Pants, "Pants"},
        {game::BottomType::Skirt, "Skirt"},
    });
};
