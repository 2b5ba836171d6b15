#pragma once

#include "game/UI/ItemList/ProductCategoryButton.h"

namespace game {

// A tab of the shop's grid.
class ShopListCategoryButton final : public ProductCategoryButton {};

} // namespace game
