/*
 * Buys a product by changing the local balance first and asking the backend second.
 * TryPurchaseItem then either pays the price back or grants the product locally and raises the
 * purchased event, so listeners find the grant already made.
 */
#include "game/Shop/ShopPurchasingServices.h"

#include "engine/log/Log.h"

#include <exception>

namespace game {

ShopPurchasingServices::ShopPurchasingServices(ShopPurchaseEndpoint& shopPurchaseEndpoint,
                                               CurrencyDataProvider& currencyDataProvider,
                                               UnlockedIdsProvider& unlockedIdsProvider,
                                               InventoryProvider& inventoryProvider)
    : _shopPurchaseEndpoint(shopPurchaseEndpoint), _currencyDataProvider(currencyDataProvider),
      _unlockedIdsProvider(unlockedIdsProvider), _inventoryProvider(inventoryProvider) {}

ShopPurchasingServices::~ShopPurchasingServices() {
    _lifetime.Cancel();
}

bool ShopPurchasingServices::CanLocallyBuyItem(const ShopItem& shopItem) const {
    return _currencyDataProvider.CanAfford(shopItem.CurrencyType, shopItem.Price);
}

engine::Task<ShopResult> ShopPurchasingServices::TryPurchaseItem(ShopItem shopItem) {
    if (!CanLocallyBuyItem(shopItem)) {
        co_return ShopResult::CannotAfford;
    }
    // Deducted before the await, so a purchase started meanwhile is checked against the reduced
    // balance: with 100 coins and two products at 60, the second finds 40 and ends as
    // CannotAfford.
    _currencyDataProvider.TryDeductCurrencyLocal(shopItem.CurrencyType, shopItem.Price, true);

    const engine::CancellationToken lifetime = _lifetime.Token();
    bool purchased = false;
    std::exception_ptr failure;
    try {
        const EndpointResult<bool> result = co_await _shopPurchaseEndpoint.TryPurchase(shopItem.ProductId);
        purchased = result.IsSuccessful && result.Result;
    } catch (...) {
        // Kept for after the lifetime check; a transport failure then takes the same refund path
        // as a refused purchase.
        failure = std::current_exception();
    }
    if (lifetime.IsCancellationRequested()) {
        // This object was destroyed during the await, so its members are off limits: there is no
        // refund, grant or event here.
        co_return ShopResult::EndpointFailed;
    }
    if (failure) {
        engine::Log::Warning("The purchase of `{0}` failed: {1}", shopItem.ProductId,
                             engine::DescribeException(failure));
    }
    if (!purchased) {
        // Nothing was bought: the balance goes back to what it was before the purchase.
        _currencyDataProvider.TryAddCurrencyLocal(shopItem.CurrencyType, shopItem.Price);
        co_return ShopResult::EndpointFailed;
    }
    Grant(shopItem);
    _shopItemPurchasedEvent.Raise(this, shopItem);
    co_return ShopResult::Success;
}

void ShopPurchasingServices::Grant(const ShopItem& shopItem) {
    // With no default label, compilers can warn when a new product type is added without a case.
    switch (shopItem.ShopProductType) {
    case ShopProductType::Cosmetics:
    case ShopProductType::Decorations:
        _unlockedIdsProvider.TryUnlockLocal(UnlockableId(shopItem.ItemId));
        return;
    case ShopProductType::Item:
        // Amount counts only for this kind; the unlocks above go by the id alone.
        _inventoryProvider.TryAddInventoryItemLocal(shopItem.ItemId, shopItem.Amount);
        return;
    case ShopProductType::Npc:
    case ShopProductType::AdRewards:
        // Companions are unlocked through their own call, ad rewards through the watched ad.
        return;
    }
}

} // namespace game
