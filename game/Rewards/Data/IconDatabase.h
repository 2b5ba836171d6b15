#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/ui/Sprite.h"
#include "game/Rewards/Data/RewardType.h"
#include "game/UnlockableSystem/Npcs/CriteriaType.h"

#include <string>

namespace game {

// The pictures of the two currencies, for reward lines and companion prices. The sprites are named
// handles.
struct IconDatabase {
    std::string CoinSprite;
    std::string DiamondSprite;

    // The coin picture for Coins, the diamond picture for Diamonds; false (and no picture) otherwise.
    bool TryGetRewardsIcon(RewardType type, engine::ui::SpriteHandle& icon) const;
    bool TryGetCriteriaIcon(CriteriaType type, engine::ui::SpriteHandle& icon) const;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<IconDatabase>("IconDatabase",
                                                  Member("CoinSprite", &IconDatabase::CoinSprite),
                                                  Member("DiamondSprite", &IconDatabase::DiamondSprite));
    }
};

} // namespace game
