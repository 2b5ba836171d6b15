/*
 * Makes a new display item on each call; the item id decides only the picture, while name and
 * description are fixed.
 */
#include "game/UI/ItemShop/ShopAdRewardsHelper.h"

#include "game/UI/ItemShop/DiamondPreviewProvider.h"

namespace game {

std::shared_ptr<const CustomDisplayableItem>
ShopAdRewardsHelper::GetProductDisplayableItem(const std::string& itemId) const {
    return std::make_shared<const CustomDisplayableItem>(
        _diamondPreviewProvider.GetDiamondSpriteForProduct(itemId), AdProductName, "");
}

} // namespace game
