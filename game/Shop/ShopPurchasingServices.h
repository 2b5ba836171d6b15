#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/events/Event.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Endpoints/ShopPurchaseEndpoint.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Shop/IShopPurchaseHandler.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"

namespace game {

// Buys shop products: the price is taken from the local balance (with force) before the backend call and
// given back when the call is refused or fails; a sale grants the product locally by its type (outfit
// pieces and decorations become owned, items are counted; companions and ad rewards are granted elsewhere)
// and raises ShopItemPurchasedEvent.
class ShopPurchasingServices final : public IShopPurchaseHandler {
public:
    using PurchasedEvent = engine::Event<ShopItem, ShopPurchasingServices>;

    ShopPurchasingServices(ShopPurchaseEndpoint& shopPurchaseEndpoint,
                           CurrencyDataProvider& currencyDataProvider,
                           UnlockedIdsProvider& unlockedIdsProvider, InventoryProvider& inventoryProvider);
    ~ShopPurchasingServices() override;
    ShopPurchasingServices(const ShopPurchasingServices&) = delete;
    ShopPurchasingServices& operator=(const ShopPurchasingServices&) = delete;

    // The local balance of the product's currency covers its price.
    bool CanLocallyBuyItem(const ShopItem& shopItem) const;
    // CannotAfford without calling the backend when the balance is short; EndpointFailed, with the price
    // given back, when the backend refuses or the call fails (in transport or with an error status).
    engine::Task<ShopResult> TryPurchaseItem(ShopItem shopItem) override;

    // Raised with the bought product, after it was granted locally.
    PurchasedEvent& ShopItemPurchasedEvent() { return _shopItemPurchasedEvent; }

private:
    void Grant(const ShopItem& shopItem);

    ShopPurchaseEndpoint& _shopPurchaseEndpoint;
    CurrencyDataProvider& _currencyDataProvider;
    UnlockedIdsProvider& _unlockedIdsProvider;
    InventoryProvider& _inventoryProvider;
    PurchasedEvent _shopItemPurchasedEvent;
    engine::CancellationTokenSource _lifetime;
};

} // namespace game
