/*
 * Switches the background on the list's item-shown event: an empty value, meaning the product was
 * closed, shows it again.
 */
#include "game/UI/ItemShop/ShopBackgroundViewController.h"

#include "game/UI/Helpers/SetActive.h"

namespace game {

void ShopBackgroundViewController::OnInjected() {
    if (ShopListView* list = _shopListView.Get()) {
        _itemShown =
            list->ItemShownEvent().Subscribe([this](ShopListView*, const std::optional<ShopItem>& shown) {
                SetActive(_background, !shown || shown->ShopProductType != ShopProductType::Cosmetics);
            });
    }
}

} // namespace game
