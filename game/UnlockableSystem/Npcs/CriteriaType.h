/*
 * Pairs each currency of a price with a number and a text name.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The currency of one companion price.
enum class CriteriaType {
    Coins = 0,
    Diamonds = 1,
};

} // namespace game

// NpcUnlockableCriteria looks its display name up here, so a new currency needs an entry too.
template <> struct engine::json::EnumNames<game::CriteriaType> {
    static constexpr auto Values = std::to_array<EnumEntry<game::CriteriaType>>({
        {game::CriteriaType::Coins, "Coins"},
        {game::CriteriaType::Diamonds, "Diamonds"},
    });
};
