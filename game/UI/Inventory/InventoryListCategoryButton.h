#pragma once

#include "game/UI/ItemList/ProductCategoryButton.h"

namespace game {

// A tab of the inventory's grid.
class InventoryListCategoryButton final : public ProductCategoryButton {};

} // namespace game
