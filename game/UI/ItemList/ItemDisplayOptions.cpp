/*
 * Builds slot descriptions for goods priced by number, goods with a ready price text, and held
 * items. Each factory fills only the fields its case needs and leaves the rest at their defaults,
 * which ItemListSlot::Setup relies on to choose between price and amount.
 */
#include "game/UI/ItemList/ItemDisplayOptions.h"

#include "engine/text/Format.h"

#include <utility>

namespace game {

ItemDisplayOptions ItemDisplayOptions::FromShopProduct(std::shared_ptr<const IDisplayableItem> item,
                                                       std::string productId, int price, bool alreadyOwned) {
    ItemDisplayOptions options;
    options.DisplayableItem = std::move(item);
    options.ItemReferenceId = std::move(productId);
    options.ShowPrice = true;
    options.PriceDisplayString = engine::Format("<sprite=0>{0}", price);
    options.AlreadyOwned = alreadyOwned;
    return options;
}

// The price text is taken as it is, so the default empty string leaves the slot's number label
// blank. AlreadyOwned stays false.
ItemDisplayOptions
ItemDisplayOptions::FromPurchasableShopProduct(std::shared_ptr<const IDisplayableItem> item,
                                               std::string productId, std::string customPriceString) {
    ItemDisplayOptions options;
    options.DisplayableItem = std::move(item);
    options.ItemReferenceId = std::move(productId);
    options.ShowPrice = true;
    options.PriceDisplayString = std::move(customPriceString);
    return options;
}

// ShowPrice stays false, so an amount of 3 is shown as "3". AlreadyOwned stays false as well,
// which keeps the slot's button interactable although the player holds the item.
ItemDisplayOptions ItemDisplayOptions::FromInventoryItem(std::shared_ptr<const IDisplayableItem> item,
                                                         int itemAmount, std::string itemReferenceId) {
    ItemDisplayOptions options;
    options.DisplayableItem = std::move(item);
    options.ItemAmount = itemAmount;
    options.ItemReferenceId = std::move(itemReferenceId);
    return options;
}

} // namespace game
