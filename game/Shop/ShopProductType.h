#pragma once

namespace game {

// The kinds of shop product; carried as numbers.
enum class ShopProductType {
    Cosmetics = 0,
    Item = 1,
    Npc = 2,
    Decorations = 4,
    AdRewards = 5,
};

} // namespace game
