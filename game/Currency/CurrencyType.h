#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The two soft currencies; stored and sent as their numbers.
enum class CurrencyType {
    Coins = 0,
    Diamonds = 1,
};

} // namespace game

template <> struct engine::json::EnumNames<game::CurrencyType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::CurrencyType>>({
        {game::CurrencyType::Coins, "Coins"},
        {game::CurrencyType::Diamonds, "Diamonds"},
    });
};
