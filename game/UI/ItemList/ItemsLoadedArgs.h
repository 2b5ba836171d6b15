#pragma once

#include <string>
#include <vector>

namespace game {

class ItemListSlot;

struct ItemsLoadedArgs {
    std::string Category;
    // The created slots, in order.
    std::vector<ItemListSlot*> Items;
};

} // namespace game
