#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// Kinds of countable items. Stored as the number; the names are also item-list category keys and shop pages.
enum class ItemType {
    Gift = 0,
    Food = 1,
    Care = 2,
};

} // namespace game

template <> struct engine::json::EnumNames<game::ItemType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::ItemType>>({
        {game::ItemType::Gift, "Gift"},
        {game::ItemType::Food, "Food"},
        {game::ItemType::Care, "Care"},
    });
};
