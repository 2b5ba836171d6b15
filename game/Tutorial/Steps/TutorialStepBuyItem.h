#pragma once

#include "game/Shop/ShopItem.h"
#include "game/Shop/ShopPurchasingServices.h"
#include "game/Tutorial/Steps/TutorialEventStepBase.h"

#include <string>

namespace game {

// Completes when a purchase of the shop item with this item id succeeds.
class TutorialStepBuyItem final : public TutorialEventStepBase<ShopPurchasingServices, ShopItem> {
public:
    std::string _itemId;

protected:
    ListenedEventType& ListenedEvent(ShopPurchasingServices& service) override {
        return service.ShopItemPurchasedEvent();
    }
    bool Completes(const ShopItem& item) override { return item.ItemId == _itemId; }
};

} // namespace game
