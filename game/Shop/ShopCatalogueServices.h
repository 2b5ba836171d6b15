#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Endpoints/UpdateShopCatalogueEndpoint.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/Shop/ShopRefreshArgs.h"

#include <string>

namespace game {

// Rotations of a shop category: natural ones (when its time has come) and paid ones (one diamond, taken
// locally once the backend has rotated).
class ShopCatalogueServices {
public:
    using RefreshEvent = engine::Event<ShopRefreshArgs, ShopCatalogueServices>;

    ShopCatalogueServices(UpdateShopCatalogueEndpoint& updateShopCatalogueEndpoint,
                          CurrencyDataProvider& currencyDataProvider,
                          IShopCatalogueProvider& shopCatalogueProvider);
    ~ShopCatalogueServices();
    ShopCatalogueServices(const ShopCatalogueServices&) = delete;
    ShopCatalogueServices& operator=(const ShopCatalogueServices&) = delete;

    // Starts RefreshAsync without waiting.
    void RefreshCatalogue(std::string category, bool deductCurrency);
    // One rotation call. On success: a paid rotation deducts one diamond with force, the provider takes
    // the reply's rotation data, and RefreshShopView is raised with the category's new rotation (empty
    // when the reply lacks the category). An unsuccessful reply changes nothing; a transport failure ends
    // the task with its error and changes nothing.
    engine::Task<void> RefreshAsync(std::string category, bool deductCurrency);

    RefreshEvent& RefreshShopView() { return _refreshShopView; }

private:
    UpdateShopCatalogueEndpoint& _updateShopCatalogueEndpoint;
    CurrencyDataProvider& _currencyDataProvider;
    IShopCatalogueProvider& _shopCatalogueProvider;
    RefreshEvent _refreshShopView;
    engine::CancellationTokenSource _lifetime;
};

} // namespace game
