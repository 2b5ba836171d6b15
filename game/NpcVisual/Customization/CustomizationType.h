#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// Outfit slots. Maps keyed by a slot are keyed by the enumerator's name in JSON.
enum class CustomizationType {
    None = 0,
    Hat = 1,
    Top = 2,
    Bottom = 3,
    FullBody = 4,
    Shoes = 5,
};

} // namespace game

template <> struct engine::json::EnumNames<game::CustomizationType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::CustomizationType>>({
        {game::CustomizationType::None, "None"},
        {game::CustomizationType::Hat, "Hat"},
        {game::CustomizationType::Top, "Top"},
        {game::CustomizationType::Bottom, "Bottom"},
        {game::CustomizationType::FullBody, "FullBody"},
        {game::CustomizationType::Shoes, "Shoes"},
    });
};
