#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The kind of a catalogue item, stored and sent as its number.
enum class UnlockableCategory {
    None = 0, // no category: the answer for an id outside the catalogue
    Hat = 1,
    Top = 2,
    Bottom = 3,
    FullBody = 4, // one piece covering top and bottom
    Decoration = 5,
    DecorationColor = 6,
    Shoes = 7, // reserved: no item kind produces it
    Npc = 8,
};

} // namespace game

template <> struct engine::json::EnumNames<game::UnlockableCategory> {
    static constexpr auto Values = std::to_array<EnumEntry<game::UnlockableCategory>>({
        {game::UnlockableCategory::None, "None"},
        {game::UnlockableCategory::Hat, "Hat"},
        {game::UnlockableCategory::Top, "Top"},
        {game::UnlockableCategory::Bottom, "Bottom"},
        {game::UnlockableCategory::FullBody, "FullBody"},
        {game::UnlockableCategory::Decoration, "Decoration"},
        {game::UnlockableCategory::DecorationColor, "DecorationColor"},
        {game::UnlockableCategory::Shoes, "Shoes"},
        {game::UnlockableCategory::Npc, "Npc"},
    });
};
