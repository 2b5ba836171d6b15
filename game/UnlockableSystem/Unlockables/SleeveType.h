/*
 * Defines the sleeve lengths and the table pairing each with its JSON name; a new enumerator needs
 * its own row in that table.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// Sleeves of an outfit top.
enum class SleeveType {
    None = 0,
    ShortSleeve = 1,
    LongSleeve = 2,
};

} // namespace game

template <> struct engine::json::EnumNames<game::SleeveType> {
    static constexpr auto Values = std::to_array<EnumEntry<game::SleeveType>>({
        {game::SleeveType::None, "None"},
        {game::SleeveType::ShortSleeve, "ShortSleeve"},
        {game::SleeveType::LongSleeve, "LongSleeve"},
    });
};
