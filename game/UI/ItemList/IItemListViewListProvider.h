#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/UI/ItemList/ItemDisplayOptions.h"

#include <string>
#include <vector>

namespace game {

// The data source of an item grid: one list of display options per category key.
class IItemListViewListProvider {
public:
    virtual ~IItemListViewListProvider() = default;
    // Told whenever the grid shows a category.
    virtual void SwitchCategory(const std::string& newCategory) = 0;
    virtual engine::Task<std::vector<ItemDisplayOptions>>
    GetItemList(std::string category, engine::CancellationToken cancellation) = 0;
};

} // namespace game
