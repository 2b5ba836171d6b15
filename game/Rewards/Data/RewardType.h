/*
 * Defines the reward currencies together with the names that stand for them in JSON.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The currency a reward gives.
enum class RewardType {
    Coins = 0,
    Diamonds = 1,
};

} // namespace game

// A new enumerator needs its own entry here to have a name.
template <> struct engine::json::EnumNames<game::RewardType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::RewardType>>({
        {game::RewardType::Coins, "Coins"},
        {game::RewardType::Diamonds, "Diamonds"},
    });
};
