#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Rewards/Data/RewardModel.h"

#include <vector>

namespace game {

// What one reward slot gives, line by line.
struct RewardModels {
    std::vector<RewardModel> Rewards;

    bool operator==(const RewardModels&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<RewardModels>("RewardModels", Member("Rewards", &RewardModels::Rewards));
    }
};

} // namespace game
