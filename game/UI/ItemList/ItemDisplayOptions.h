#pragma once

#include "game/ItemSystem/IDisplayableItem.h"

#include <memory>
#include <string>

namespace game {

// What one slot of an item grid shows.
struct ItemDisplayOptions {
    std::shared_ptr<const IDisplayableItem> DisplayableItem;
    // Shown when no price is shown.
    int ItemAmount = 0;
    // Reported when the slot is tapped.
    std::string ItemReferenceId;
    bool ShowPrice = false;
    std::string PriceDisplayString;
    bool AlreadyOwned = false;

    // The price after the inline currency sprite ("<sprite=0>120").
    static ItemDisplayOptions FromShopProduct(std::shared_ptr<const IDisplayableItem> item,
                                              std::string productId, int price, bool alreadyOwned);
    static ItemDisplayOptions FromPurchasableShopProduct(std::shared_ptr<const IDisplayableItem> item,
                                                         std::string productId,
                                                         std::string customPriceString = "");
    static ItemDisplayOptions FromInventoryItem(std::shared_ptr<const IDisplayableItem> item, int itemAmount,
                                                std::string itemReferenceId);
};

} // namespace game
