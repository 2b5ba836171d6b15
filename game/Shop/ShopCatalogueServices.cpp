/*
 * Asks the backend to rotate a category and passes a successful reply on in a fixed order: the
 * currency, the catalogue provider, then the event. Listeners thus run when the balance and the
 * rotation data have been dealt with.
 */
#include "game/Shop/ShopCatalogueServices.h"

#include <utility>

namespace game {

ShopCatalogueServices::ShopCatalogueServices(UpdateShopCatalogueEndpoint& updateShopCatalogueEndpoint,
                                             CurrencyDataProvider& currencyDataProvider,
                                             IShopCatalogueProvider& shopCatalogueProvider)
    : _updateShopCatalogueEndpoint(updateShopCatalogueEndpoint), _currencyDataProvider(currencyDataProvider),
      _shopCatalogueProvider(shopCatalogueProvider) {}

ShopCatalogueServices::~ShopCatalogueServices() {
    _lifetime.Cancel();
}

void ShopCatalogueServices::RefreshCatalogue(std::string category, bool deductCurrency) {
    RefreshAsync(std::move(category), deductCurrency).Forget();
}

engine::Task<void> ShopCatalogueServices::RefreshAsync(std::string category, bool deductCurrency) {
    // Taken before the await, so the resumed coroutine can tell that this object is gone without
    // touching it; that test must stay ahead of every member access below.
    const engine::CancellationToken lifetime = _lifetime.Token();
    const EndpointResult<ShopRefreshData> result =
        co_await _updateShopCatalogueEndpoint.UpdateShopCatalogue(category);
    if (lifetime.IsCancellationRequested() || !result.IsSuccessful || !result.Result) {
        co_return;
    }
    if (deductCurrency) {
        _currencyDataProvider.TryDeductCurrencyLocal(CurrencyType::Diamonds, 1, true);
    }
    const auto& rotations = result.Result->ShopRefreshTime;
    // Comes before the event, so a listener that asks the provider for times or item ids does not
    // get those from before this reply.
    _shopCatalogueProvider.UpdateShopRefreshData(rotations);
    ShopRefreshArgs args{category, {}};
    if (const auto found = rotations.find(category); found != rotations.end()) {
        args.CurrentCatalogue = found->second.CurrentCatalogue;
    }
    _refreshShopView.Raise(this, args);
}

} // namespace game
