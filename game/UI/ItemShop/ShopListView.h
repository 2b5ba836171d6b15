/*
 * Declares the shop page as a component driven by events and as the source the grid asks for its
 * entries. Inject has to come before OnInjected and OnEnable, which use the services. The list and
 * detail views should be set before OnInjected, since it subscribes only to those it finds; one
 * set later is still shown and hidden, but its events are not heard. Disabling drops only the back
 * handler and the countdown, while the other subscriptions last as long as the component.
 */
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/ShopProductType.h"
#include "game/Shop/ShopRefreshArgs.h"
#include "game/UI/ItemList/IItemListViewListProvider.h"
#include "game/UI/ItemList/ItemSelectedArgs.h"
#include "game/UIControl/UiObjectViewArgs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CurrencyDataProvider;
class DetailedShopProductView;
class GameScreenController;
class IShopCatalogueProvider;
class InventoryProvider;
class ItemListView;
class PurchaseFeedbackView;
class ShopAdRewardsHelper;
class ShopCatalogueServices;
class TopButtonsServices;
class UiObjectView;
class UnlockableDisplayableItemProvider;
class UnlockedIdsProvider;
class IUnlockableLoader;

// The shop's list: the grid's source over the shop catalogue by category key, the countdown to the next
// rotation of "Cosmetics" and "Decorations" with the offer to rotate early for one diamond, and the way
// into the detail panel. Back closes an open product, else leads to the main menu.
class ShopListView : public engine::scene::Component, public IItemListViewListProvider {
public:
    // These keys also go to the catalogue provider and the refresh service, so they must match
    // what those expect. Another category key has to be spelled exactly like an ItemType name.
    static constexpr const char* CosmeticsCategoryName = "Cosmetics";
    static constexpr const char* DecorationsCategoryName = "Decorations";
    static constexpr const char* DiamondsCategoryName = "Diamonds";

    using ShownEvent = engine::Event<std::optional<ShopItem>, ShopListView>;

    // Authored; the refresh-failed pop-up is optional.
    void SetItemListView(ItemListView* view);
    void SetDetailedShopProductView(DetailedShopProductView* view);
    // This class sets only whether yes and no can be pressed; it does not subscribe to their
    // clicks.
    void SetRefreshPopup(engine::scene::GameObject* popup, engine::ui::Button* yes, engine::ui::Button* no);
    void SetRefreshButton(engine::scene::GameObject* button) { _refreshButton = button; }
    void SetRefreshTimerText(engine::ui::Label* label) { _refreshTimerText = label; }
    void SetBlockingFade(engine::scene::GameObject* fade) { _blockingFade = fade; }
    void SetRefreshFailedPopup(PurchaseFeedbackView* popup);

    // Adjusts the refresh button and the countdown only; the entries come separately through
    // GetItemList.
    void SwitchCategory(const std::string& newCategory) override;
    // Gives an empty list when no catalogue could be had, and throws on the caller's cancellation
    // or the end of the scope. The parameters are values because the coroutine still needs them
    // after it has been suspended.
    engine::Task<std::vector<ItemDisplayOptions>>
    GetItemList(std::string category, engine::CancellationToken cancellation) override;
    // The list of a category over a catalogue.
    std::vector<ItemDisplayOptions> BuildItemList(const std::string& category,
                                                  const ShopCatalogue& catalogue) const;

    // The last listed catalogue; none before the first listing.
    const std::shared_ptr<const ShopCatalogue>& LastKnownCatalogue() const { return _lastKnownCatalogue; }
    // The first product of the last listed catalogue with this item id.
    std::optional<ShopItem> TryGetShopItemFromItemId(const std::string& itemId) const;

    // The refresh pop-up's buttons.
    void ShowRefreshPopup();
    void HideRefreshPopup();
    // Starts the paid rotation of the category on show; a call while one is running starts no
    // second.
    void RefreshSelection();

    bool IsProductOpen() const { return _productOpen; }

    // "Refreshes in: HH:MM:SS" of the time left (whole days not shown; zero once passed).
    static std::string RefreshTimerText(engine::TimeSpan remaining);

    // Carries the product just opened, or an empty optional when it is closed.
    ShownEvent& ItemShownEvent() { return _itemShownEvent; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static bool IsRotating(const std::string& category);
    void ShowRefreshButtonFor(const std::string& category);
    std::vector<ItemDisplayOptions> RotationList(ShopProductType type, const ShopCatalogue& catalogue) const;
    void UpdateTimer(engine::DateTime nextTime, std::string category);
    void StopTimer();
    // To be started only while _refreshRunning is false; RefreshSelection makes that test.
    engine::Task<void> PaidRefresh(std::string category);
    void OnUiShown(const UiObjectViewArgs& args);
    void OnRefreshShopView(const ShopRefreshArgs& args);
    void OnItemSelected(const ItemSelectedArgs& args);
    void OnBackButtonPressed();
    void CloseProduct();
    void RegisterBackHandler();

    // Handles, because a view may be unset or destroyed before this component: the code asks Get()
    // again at each use instead of keeping a pointer.
    engine::scene::Handle<ItemListView> _itemListView;
    engine::scene::Handle<DetailedShopProductView> _detailedShopProductView;
    engine::scene::Handle<engine::scene::GameObject> _refreshPopup;
    engine::scene::Handle<engine::ui::Button> _refreshYes;
    engine::scene::Handle<engine::ui::Button> _refreshNo;
    engine::scene::Handle<engine::scene::GameObject> _refreshButton;
    engine::scene::Handle<engine::ui::Label> _refreshTimerText;
    engine::scene::Handle<engine::scene::GameObject> _blockingFade;
    engine::scene::Handle<PurchaseFeedbackView> _refreshFailedPopup;

    // Not owned. They are null until Inject has run and are used without a null test after that.
    IShopCatalogueProvider* _shopCatalogueProvider = nullptr;
    ShopCatalogueServices* _shopCatalogueServices = nullptr;
    CurrencyDataProvider* _currencyDataProvider = nullptr;
    UnlockedIdsProvider* _unlockedIdsProvider = nullptr;
    UnlockableDisplayableItemProvider* _displayableItemProvider = nullptr;
    IUnlockableLoader* _unlockableLoader = nullptr;
    InventoryProvider* _inventoryProvider = nullptr;
    ShopAdRewardsHelper* _shopAdRewardsHelper = nullptr;
    TopButtonsServices* _topButtonsServices = nullptr;
    GameScreenController* _gameScreenController = nullptr;

    // Replaced as a whole by GetItemList and never changed in place.
    std::shared_ptr<const ShopCatalogue> _lastKnownCatalogue;
    // True from OnItemSelected until CloseProduct; it decides what back does and whether OnDisable
    // has a product to close.
    bool _productOpen = false;
    // Belongs to the request, not to the pop-up: it stays set while PaidRefresh waits, even if the
    // pop-up is hidden meanwhile.
    bool _refreshRunning = false;
    // Null when no countdown was started or the last one was stopped. A loop that ended by itself
    // leaves the source here until the next StopTimer.
    std::unique_ptr<engine::CancellationTokenSource> _timer;

    ShownEvent _itemShownEvent;
    // The handlers capture this, so the connections are scoped to end with the component. The
    // refresh one stays connected while the shop is disabled, which is why its handler tests for
    // an active shop.
    engine::Event<ItemSelectedArgs, ItemListView>::ScopedConnection _itemSelected;
    engine::Event<bool, DetailedShopProductView>::ScopedConnection _blockingFadeToggled;
    engine::Event<UiObjectViewArgs, UiObjectView>::ScopedConnection _uiShown;
    engine::Event<ShopRefreshArgs, ShopCatalogueServices>::ScopedConnection _refreshShopView;
    engine::Event<engine::EmptyArgs, TopButtonsServices>::ScopedConnection _backPressed;
};

} // namespace game
