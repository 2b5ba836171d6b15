#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Rewards/Data/RewardModels.h"

#include <vector>

namespace game {

// An authored list of rewards, one entry per slot: a week of daily rewards, or the friendship levels.
struct RewardCollection {
    std::vector<RewardModels> Collection;

    bool operator==(const RewardCollection&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<RewardCollection>("RewardCollection",
                                                      Member("Collection", &RewardCollection::Collection));
    }
};

} // namespace game
