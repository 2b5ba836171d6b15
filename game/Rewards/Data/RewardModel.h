/*
 * Holds an amount with its currency as a plain value that can be compared and mapped to JSON.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Rewards/Data/RewardType.h"

namespace game {

// One line of a reward: an amount of one currency.
struct RewardModel {
    int Amount = 0;
    // The member hides the type's name inside the struct, so the type is written with its
    // namespace.
    game::RewardType RewardType = game::RewardType::Coins;

    RewardModel() = default;
    RewardModel(int amount, game::RewardType type) : Amount(amount), RewardType(type) {}

    bool operator==(const RewardModel&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<RewardModel>("RewardModel", Member("Amount", &RewardModel::Amount),
                                                 Member("RewardType", &RewardModel::RewardType));
    }
};

} // namespace game
