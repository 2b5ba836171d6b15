/*
 * Maps reward and criteria types to currency sprites through one shared lookup, so both report a
 * missing picture the same way.
 */
#include "game/Rewards/Data/IconDatabase.h"

#include "game/UI/Helpers/SpriteNames.h"

namespace game {

namespace {

bool TryGetIcon(const std::string* name, engine::ui::SpriteHandle& icon) {
    // Written in every case, so a failed lookup also clears what the caller passed in.
    icon = name ? SpriteFromName(*name) : nullptr;
    return icon != nullptr;
}

} // namespace

bool IconDatabase::TryGetRewardsIcon(RewardType type, engine::ui::SpriteHandle& icon) const {
    switch (type) {
    case RewardType::Coins:
        return TryGetIcon(&CoinSprite, icon);
    case RewardType::Diamonds:
        return TryGetIcon(&DiamondSprite, icon);
    }
    return TryGetIcon(nullptr, icon);
}

bool IconDatabase::TryGetCriteriaIcon(CriteriaType type, engine::ui::SpriteHandle& icon) const {
    switch (type) {
    case CriteriaType::Coins:
        return TryGetIcon(&CoinSprite, icon);
    case CriteriaType::Diamonds:
        return TryGetIcon(&DiamondSprite, icon);
    }
    // Types outside the two cases have no picture; the null name makes the lookup fail.
    return TryGetIcon(nullptr, icon);
}

} // namespace game
