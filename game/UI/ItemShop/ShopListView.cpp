/*
 * Feeds the item grid and moves between it, the detail panel and the main menu. GetItemList
 * fetches the catalogue and keeps it, and OnItemSelected looks the chosen product up in that copy,
 * so nothing opens before a first listing has succeeded. Rotating categories also run a countdown,
 * which is replaced or stopped on each category switch. A rotation comes back through the
 * RefreshShopView event, whose handler closes the pop-up and reloads the grid, while PaidRefresh
 * listens to the same event to learn whether its request worked.
 */
#include "game/UI/ItemShop/ShopListView.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/Shop/ShopCatalogueServices.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/UI/ItemShop/DetailedShopProductView.h"
#include "game/UI/ItemShop/PurchaseFeedbackView.h"
#include "game/UI/ItemShop/ShopAdRewardsHelper.h"
#include "game/UI/ItemShop/ShopCountdown.h"
#include "game/UIControl/UiObjectView.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableDisplayableItemProvider.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace game {

namespace {

constexpr const char* FreePrice = "Free";

void SetInteractable(const engine::scene::Handle<engine::ui::Button>& button, bool interactable) {
    if (engine::ui::Button* target = button.Get()) {
        target->SetInteractable(interactable);
    }
}

} // namespace

void ShopListView::SetItemListView(ItemListView* view) {
    _itemListView = view;
}
void ShopListView::SetDetailedShopProductView(DetailedShopProductView* view) {
    _detailedShopProductView = view;
}
void ShopListView::SetRefreshPopup(engine::scene::GameObject* popup, engine::ui::Button* yes,
                                   engine::ui::Button* no) {
    _refreshPopup = popup;
    _refreshYes = yes;
    _refreshNo = no;
}
void ShopListView::SetRefreshFailedPopup(PurchaseFeedbackView* popup) {
    _refreshFailedPopup = popup;
}

void ShopListView::Inject(engine::di::Injector& injector) {
    _shopCatalogueProvider = injector.Resolve<IShopCatalogueProvider>();
    _shopCatalogueServices = injector.Resolve<ShopCatalogueServices>();
    _currencyDataProvider = injector.Resolve<CurrencyDataProvider>();
    _unlockedIdsProvider = injector.Resolve<UnlockedIdsProvider>();
    _displayableItemProvider = injector.Resolve<UnlockableDisplayableItemProvider>();
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
    _inventoryProvider = injector.Resolve<InventoryProvider>();
    _shopAdRewardsHelper = injector.Resolve<ShopAdRewardsHelper>();
    _topButtonsServices = injector.Resolve<TopButtonsServices>();
    _gameScreenController = injector.Resolve<GameScreenController>();
}

// Wires up whatever views were set by now; a missing one skips only its own part. The grid gets
// this object as its source before a category is chosen, so the source is in place when the grid
// first needs it.
void ShopListView::OnInjected() {
    if (ItemListView* list = _itemListView.Get()) {
        list->SetupItemListViewProvider(this);
        list->InitializeForCategory(CosmeticsCategoryName);
        _itemSelected = list->ItemSelectedEvent().Subscribe(
            [this](ItemListView*, const ItemSelectedArgs& args) { OnItemSelected(args); });
        list->GetGameObject().SetActive(true);
    }
    if (DetailedShopProductView* detail = _detailedShopProductView.Get()) {
        detail->GetGameObject().SetActive(false);
        _blockingFadeToggled = detail->OnBlockingFadeToggleEvent().Subscribe(
            [this](DetailedShopProductView*, const bool& on) { SetActive(_blockingFade, on); });
    }
    if (auto* rootView = GetGameObject().GetComponentInParent<UiObjectView>(true)) {
        _uiShown = rootView->UiShownEvent().Subscribe(
            [this](UiObjectView*, const UiObjectViewArgs& args) { OnUiShown(args); });
    }
    _refreshShopView = _shopCatalogueServices->RefreshShopView().Subscribe(
        [this](ShopCatalogueServices*, const ShopRefreshArgs& args) { OnRefreshShopView(args); });
    RegisterBackHandler();
}

void ShopListView::OnEnable() {
    RegisterBackHandler();
}

void ShopListView::OnDisable() {
    // Closing raises the empty item-shown event, so listeners such as the shop background return
    // to their list state before the shop goes away.
    if (_productOpen) {
        CloseProduct();
    }
    _backPressed.Disconnect();
    StopTimer();
}

void ShopListView::OnDestroy() {
    // The countdown's condition captures this. The loop tests its token before calling that
    // condition, so cancelling here keeps it from reaching a destroyed object.
    StopTimer();
}

void ShopListView::RegisterBackHandler() {
    // Both OnInjected and OnEnable come here; the test keeps a single subscription, so one press
    // is not handled twice. OnDisable disconnects, which is why OnEnable has to register again.
    // Inject must have run before either.
    if (!_backPressed.IsConnected()) {
        _backPressed = _topButtonsServices->BackButtonPressedEvent().Subscribe(
            [this](TopButtonsServices*, const engine::EmptyArgs&) { OnBackButtonPressed(); });
    }
}

// Decides three things together: whether the refresh button shows, whether a countdown runs and
// whether a paid refresh may start.
bool ShopListView::IsRotating(const std::string& category) {
    return category == CosmeticsCategoryName || category == DecorationsCategoryName;
}

void ShopListView::ShowRefreshButtonFor(const std::string& category) {
    SetActive(_refreshButton, IsRotating(category));
}

void ShopListView::OnUiShown(const UiObjectViewArgs& args) {
    ItemListView* list = _itemListView.Get();
    if (!list) {
        return;
    }
    // ExtraInfo names the page to open, with cosmetics as the default. The countdown is not
    // touched here; that is the work of SwitchCategory.
    const std::string page = args.ExtraInfo.value_or(CosmeticsCategoryName);
    list->InitializeForCategory(page);
    list->InitializeView();
    ShowRefreshButtonFor(page);
}

void ShopListView::SwitchCategory(const std::string& newCategory) {
    ShowRefreshButtonFor(newCategory);
    if (IsRotating(newCategory)) {
        UpdateTimer(_shopCatalogueProvider->GetTime(newCategory), newCategory);
    } else {
        StopTimer();
    }
}

engine::Task<std::vector<ItemDisplayOptions>>
ShopListView::GetItemList(std::string category, engine::CancellationToken cancellation) {
    std::shared_ptr<const ShopCatalogue> catalogue;
    try {
        engine::Task<std::shared_ptr<const ShopCatalogue>> fetch =
            _shopCatalogueProvider->GetCatalogue(false);
        catalogue = co_await fetch;
    } catch (const engine::TaskScopeEndedException&) {
        // Caught ahead of the general cancellation below, so the end of the scope always
        // propagates instead of turning into an empty list.
        throw;
    } catch (const engine::OperationCanceledException&) {
        // Tells the caller's own cancellation, which is passed on, from one that came out of the
        // fetch.
        if (cancellation.IsCancellationRequested()) {
            throw;
        }
        // The fetch this call waited for failed in transport: nothing to list; the next opening fetches.
    }
    if (!catalogue) {
        co_return std::vector<ItemDisplayOptions>();
    }
    // Replaced only by a catalogue that arrived. After a failed fetch the previous one stays, and
    // product lookups go on using it.
    _lastKnownCatalogue = catalogue;
    co_return BuildItemList(category, *catalogue);
}

// Picks the rule by category key: the two rotating keys go to RotationList, the diamonds key lists
// ad products, and another key has to be an ItemType name. Entries keep the order of the
// catalogue, and the catalogue passed in is used, not the remembered one.
std::vector<ItemDisplayOptions> ShopListView::BuildItemList(const std::string& category,
                                                            const ShopCatalogue& catalogue) const {
    if (category == CosmeticsCategoryName) {
        return RotationList(ShopProductType::Cosmetics, catalogue);
    }
    if (category == DecorationsCategoryName) {
        return RotationList(ShopProductType::Decorations, catalogue);
    }
    std::vector<ItemDisplayOptions> list;
    if (category == DiamondsCategoryName) {
        for (const ShopItem& product : catalogue.Items) {
            if (product.ShopProductType == ShopProductType::AdRewards) {
                // The price text is fixed; the product's own Price is not read for ads.
                list.push_back(ItemDisplayOptions::FromPurchasableShopProduct(
                    _shopAdRewardsHelper->GetProductDisplayableItem(product.ItemId), product.ProductId,
                    FreePrice));
            }
        }
        return list;
    }
    const std::optional<ItemType> type = engine::json::ParseEnumName<ItemType>(category);
    // The parsed value must write back as exactly the same text, so a key that parses but is
    // spelled differently from the enum name is refused too. A refused key gives an empty list.
    if (!type || engine::json::EnumNameOrNumber(*type) != category) {
        engine::Log::Error("Could not parse an ItemType from category `{0}`", category);
        return list;
    }
    for (const ShopItem& product : catalogue.Items) {
        if (product.ShopProductType != ShopProductType::Item) {
            continue;
        }
        std::shared_ptr<const ItemTemplate> item = _inventoryProvider->GetItemTemplate(product.ItemId);
        if (item && item->ItemType == *type) {
            // The last argument is where RotationList passes ownership; products of this kind are
            // never marked as owned.
            list.push_back(
                ItemDisplayOptions::FromShopProduct(item, product.ProductId, product.Price, false));
        }
    }
    return list;
}

// Lists the products of one type that are in the current rotation. Owned ones are kept and
// flagged, not removed. With products A, B, C of the right type, rotation C, A and only A owned,
// the result is A (owned), then C: the catalogue sets the order, not the rotation.
std::vector<ItemDisplayOptions> ShopListView::RotationList(ShopProductType type,
                                                           const ShopCatalogue& catalogue) const {
    const bool cosmetics = type == ShopProductType::Cosmetics;
    const std::vector<UnlockableId> owned = cosmetics ? _unlockedIdsProvider->GetAllOwnedCosmetics()
                                                      : _unlockedIdsProvider->GetAllOwnedDecorations();
    const std::vector<std::string> rotation = _shopCatalogueProvider->GetCurrentCatalogue(
        cosmetics ? CosmeticsCategoryName : DecorationsCategoryName);
    std::vector<ItemDisplayOptions> list;
    for (const ShopItem& product : catalogue.Items) {
        const UnlockableId id(product.ItemId);
        if (product.ShopProductType != type || !_unlockableLoader->IsValidUnlockableId(id) ||
            std::find(rotation.begin(), rotation.end(), product.ItemId) == rotation.end()) {
            continue;
        }
        std::shared_ptr<const IDisplayableItem> item = _displayableItemProvider->GetDisplayableItem(id);
        if (!item) {
            continue; // nothing to show it with
        }
        const bool isOwned = std::find(owned.begin(), owned.end(), id) != owned.end();
        list.push_back(ItemDisplayOptions::FromShopProduct(item, product.ProductId, product.Price, isOwned));
    }
    return list;
}

std::optional<ShopItem> ShopListView::TryGetShopItemFromItemId(const std::string& itemId) const {
    if (_lastKnownCatalogue) {
        for (const ShopItem& product : _lastKnownCatalogue->Items) {
            if (product.ItemId == itemId) {
                // Returned as a copy, so it stays valid when a later listing replaces the
                // catalogue.
                return product;
            }
        }
    }
    return std::nullopt;
}

std::string ShopListView::RefreshTimerText(engine::TimeSpan remaining) {
    return ShopCountdown::Text("Refreshes in: ", remaining);
}

void ShopListView::StopTimer() {
    if (_timer) {
        // Cancelling is what ends the loop; the reset then makes a null source mean that there is
        // no countdown to stop.
        _timer->Cancel();
        _timer.reset();
    }
}

void ShopListView::UpdateTimer(engine::DateTime nextTime, std::string category) {
    StopTimer();
    _timer = std::make_unique<engine::CancellationTokenSource>();
    // A second way to end: the loop stops at its next pass if the grid is gone or shows another
    // category, even without a call to StopTimer. The category is captured by value because the
    // task outlives this call.
    std::function<bool()> showsCategory = [this, category] {
        const ItemListView* list = _itemListView.Get();
        return list && list->CurrentCategory() == category;
    };
    ShopCountdown::Run(_refreshTimerText, "Refreshes in: ", nextTime, std::move(showsCategory),
                       _timer->Token(), GetScene().GetLoop())
        .Forget();
}

void ShopListView::ShowRefreshPopup() {
    // Both buttons are set anew at each opening, since RefreshSelection leaves them disabled. Yes
    // depends on whether one diamond, the price of a refresh, can be afforded at this moment.
    SetInteractable(_refreshYes, _currencyDataProvider->CanAfford(CurrencyType::Diamonds, 1));
    SetInteractable(_refreshNo, true);
    SetActive(_refreshPopup, true);
}

void ShopListView::HideRefreshPopup() {
    SetActive(_refreshPopup, false);
}

void ShopListView::RefreshSelection() {
    // Disabled before anything else, so a second press cannot follow while the request runs.
    SetInteractable(_refreshYes, false);
    SetInteractable(_refreshNo, false);
    ItemListView* list = _itemListView.Get();
    const std::string category = list ? list->CurrentCategory() : std::string();
    // Without a grid there is no category to rotate, so that case closes the pop-up as well.
    if (!IsRotating(category)) {
        HideRefreshPopup();
        return;
    }
    // The disabled buttons are not enough: closing and reopening the pop-up during a request
    // enables them again, and this flag then stops a second paid refresh.
    if (!_refreshRunning) {
        PaidRefresh(category).Forget();
    }
}

// Pays for an early rotation and waits for its outcome. RefreshAsync returns no result, so success
// is read from a RefreshShopView event for this category that arrives while the request runs.
engine::Task<void> ShopListView::PaidRefresh(std::string category) {
    _refreshRunning = true;
    // Taken before the wait, because the component may be destroyed during it. The token is tested
    // afterwards, before a member is touched again.
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    bool rotated = false;
    auto rotatedConnection = _shopCatalogueServices->RefreshShopView().Subscribe(
        [&rotated, category](ShopCatalogueServices*, const ShopRefreshArgs& args) {
            // A match sticks, and events for other categories do not count: while "Cosmetics" is
            // being refreshed, an event for "Decorations" alone leaves this false.
            rotated = rotated || args.Category == category;
        });
    try {
        engine::Task<void> refresh = _shopCatalogueServices->RefreshAsync(category, true);
        co_await refresh;
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        // Other failures are logged and fall through, so they end like a refusal: no event came,
        // and the player is told below.
        engine::Log::Warning("The shop could not be refreshed: {0}",
                             engine::DescribeException(std::current_exception()));
    }
    rotatedConnection.Disconnect();
    if (destroyed.IsCancellationRequested()) {
        co_return;
    }
    _refreshRunning = false;
    // The same event also went to OnRefreshShopView, which hides the pop-up and reloads the grid,
    // so no more is needed here.
    if (rotated) {
        co_return;
    }
    // Refused or not reached: the pop-up closes, and the player is told.
    HideRefreshPopup();
    // Only No is enabled again; Yes waits for the next ShowRefreshPopup, which checks the balance
    // first.
    SetInteractable(_refreshNo, true);
    if (PurchaseFeedbackView* failed = _refreshFailedPopup.Get()) {
        // The same failure text serves for every cause, refused or not reached.
        const auto [title, description] =
            DetailedShopProductView::FeedbackTexts(ShopResult::EndpointFailed, "");
        failed->Setup(title, description);
    }
}

void ShopListView::OnRefreshShopView(const ShopRefreshArgs& args) {
    HideRefreshPopup();
    ItemListView* list = _itemListView.Get();
    // The pop-up is closed even for a hidden shop, but the grid is left alone then; OnUiShown sets
    // its category and loads it when the shop opens.
    if (!list || !GetGameObject().IsActiveInHierarchy()) {
        return;
    }
    list->InitializeForCategory(args.Category);
    // While a product is open the grid is inactive, so only its category is set here; CloseProduct
    // loads the entries later.
    if (list->GetGameObject().IsActiveInHierarchy()) {
        list->InitializeView();
    }
}

void ShopListView::OnItemSelected(const ItemSelectedArgs& args) {
    ShopItem product;
    // A product id that is not in the last listed catalogue is ignored, and the grid stays as it
    // is.
    if (!_lastKnownCatalogue || !_lastKnownCatalogue->TryGetItem(args.ProductId, product)) {
        return;
    }
    if (ItemListView* list = _itemListView.Get()) {
        list->GetGameObject().SetActive(false);
    }
    if (DetailedShopProductView* detail = _detailedShopProductView.Get()) {
        detail->GetGameObject().SetActive(true);
        detail->ShowItem(product);
    }
    // Set before the event is raised, so a subscriber that asks IsProductOpen gets the new state.
    _productOpen = true;
    _itemShownEvent.Raise(this, std::optional<ShopItem>(product));
}

void ShopListView::OnBackButtonPressed() {
    if (!_productOpen) {
        _gameScreenController->ShowGameScreen<MainMenuGameScreen>();
        return;
    }
    CloseProduct();
}

// Serves both the back button and OnDisable. State and views are switched first and the event
// comes last, so subscribers see the shop already back on its list.
void ShopListView::CloseProduct() {
    _productOpen = false;
    SetActive(_blockingFade, false); // nothing of the panel's is under way any more for the grid
    if (ItemListView* list = _itemListView.Get()) {
        list->GetGameObject().SetActive(true);
    }
    if (DetailedShopProductView* detail = _detailedShopProductView.Get()) {
        detail->GetGameObject().SetActive(false);
    }
    // Switching the grid on does not make it active under an inactive parent, so this tests the
    // whole hierarchy and loads only a grid that really shows. Loading again lets the entries pick
    // up changes made while the panel was open, such as a new owned mark.
    if (ItemListView* list = _itemListView.Get(); list && list->GetGameObject().IsActiveInHierarchy()) {
        list->InitializeView();
    }
    _itemShownEvent.Raise(this, std::optional<ShopItem>());
}

} // namespace game
