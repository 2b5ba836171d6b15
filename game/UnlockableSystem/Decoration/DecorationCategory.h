#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The kind of a decoration slot in the room, carried as a number by the catalogue records.
enum class DecorationCategory {
    Chair = 0,
    Vase = 1,
    Carpet = 2,
    Fireplace = 3,
    Floorlamp = 4,
    Frame = 5,
    Window = 6,
    Walls = 7,
    Floor = 8,
};

} // namespace game

template <> struct engine::json::EnumNames<game::DecorationCategory> {
    static constexpr auto Values = std::to_array<EnumEntry<game::DecorationCategory>>({
        {game::DecorationCategory::Chair, "Chair"},
        {game::DecorationCategory::Vase, "Vase"},
        {game::DecorationCategory::Carpet, "Carpet"},
        {game::DecorationCategory::Fireplace, "Fireplace"},
        {game::DecorationCategory::Floorlamp, "Floorlamp"},
        {game::DecorationCategory::Frame, "Frame"},
        {game::DecorationCategory::Window, "Window"},
        {game::DecorationCategory::Walls, "Walls"},
        {game::DecorationCategory::Floor, "Floor"},
    });
};
