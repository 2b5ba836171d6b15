#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Ads/AdsAvailabilityProvider.h"
#include "game/Ads/AdsLoadListener.h"
#include "game/Ads/AdsRewardProvider.h"
#include "game/Ads/AdsShowListener.h"
#include "game/Shop/ShopItem.h"
#include "game/Shop/ShopResult.h"
#include "game/UI/ItemShop/PurchaseFeedbackView.h"
#include "game/UI/ItemShop/ShopCosmeticPreviewController.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

class AdsServices;
class IDisplayableItem;
class InventoryProvider;
class ShopAdRewardsHelper;
class ShopPurchasingServices;
class TutorialEventsListener;
class UnlockableDisplayableItemProvider;

// The shop's detail panel for one product: its name and picture (or, for an outfit piece, the 3D preview),
// the price-and-action text, the buy button and the result pop-up. An ad product offers a rewarded ad and,
// while none is available, counts down to the next one. One purchase runs at a time. Every way a purchase
// or an ad can end leaves the panel usable: an ad skipped or not shown, a reward call that fails and a
// purchase that fails all end on the "Purchase Failed" pop-up, whose OK turns the blocking fade off and
// enables the button again.
class DetailedShopProductView : public engine::scene::Component {
public:
    static constexpr const char* AdActionText = "Watch an ad to claim the reward";

    // Authored.
    void SetItemNameText(engine::ui::Label* label) { _itemNameText = label; }
    void SetItemPreviewImage(engine::ui::Image* image) { _itemPreviewImage = image; }
    void SetItemPriceText(engine::ui::Label* label) { _itemPriceText = label; }
    void SetBuyButton(engine::ui::Button* button) { _buyButton = button; }
    void SetPurchaseFeedbackView(PurchaseFeedbackView* view) { _purchaseFeedbackView = view; }
    void SetCosmeticPreviewController(ShopCosmeticPreviewController* controller) {
        _cosmeticPreviewController = controller;
    }
    void SetLoadingScreen(engine::ui::Label* label) { _loadingScreen = label; }

    void ShowItem(const ShopItem& shopItem);
    // The buy button.
    void BuyItem();

    const std::optional<ShopItem>& HighlightedShopItem() const { return _highlightedShopItem; }
    bool IsPurchaseRunning() const { return _purchaseRunning; }

    // "Buy {name} for <sprite=0> {price}".
    static std::string BuyText(const std::string& name, int price);
    // "Next ad available in: HH:MM:SS" of the time left (whole days not shown; zero once passed).
    static std::string NextAdText(engine::TimeSpan remaining);
    // The pop-up's title and description for a purchase's result.
    static std::pair<std::string, std::string> FeedbackTexts(ShopResult result, const std::string& name);

    engine::Event<bool, DetailedShopProductView>& OnBlockingFadeToggleEvent() {
        return _onBlockingFadeToggleEvent;
    }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const IDisplayableItem> DisplayItemOf(const ShopItem& shopItem) const;
    void SetBuyButtonInteractable(bool interactable);
    void ToggleBlockingFade(bool on);
    engine::Task<void> Purchase(ShopItem shopItem);
    void UpdateTimer(engine::DateTime nextTime);
    void StopTimer();
    engine::Task<void> AnimateLoading(engine::CancellationToken token);
    void ShowLoading();
    void HideLoading();
    void OnFeedbackOk();
    void OnAdLoaded();
    void OnAdResponse(const AdResponseData& reply);
    void OnAdFailed();
    void OnNewAdAvailable();

    engine::scene::Handle<engine::ui::Label> _itemNameText;
    engine::scene::Handle<engine::ui::Image> _itemPreviewImage;
    engine::scene::Handle<engine::ui::Label> _itemPriceText;
    engine::scene::Handle<engine::ui::Button> _buyButton;
    engine::scene::Handle<PurchaseFeedbackView> _purchaseFeedbackView;
    engine::scene::Handle<ShopCosmeticPreviewController> _cosmeticPreviewController;
    engine::scene::Handle<engine::ui::Label> _loadingScreen;

    UnlockableDisplayableItemProvider* _displayableItemProvider = nullptr;
    InventoryProvider* _inventoryProvider = nullptr;
    ShopAdRewardsHelper* _shopAdRewardsHelper = nullptr;
    ShopPurchasingServices* _shopPurchasingServices = nullptr;
    AdsAvailabilityProvider* _adsAvailabilityProvider = nullptr;
    AdsServices* _adsServices = nullptr;
    AdsLoadListener* _adsLoadListener = nullptr;
    AdsShowListener* _adsShowListener = nullptr;
    AdsRewardProvider* _adsRewardProvider = nullptr;
    TutorialEventsListener* _tutorialEventsListener = nullptr;

    std::optional<ShopItem> _highlightedShopItem;
    bool _isAdProduct = false;
    bool _purchaseRunning = false;
    bool _purchased = false;
    // An ad was asked to show and has not ended yet.
    bool _adShowing = false;
    std::unique_ptr<engine::CancellationTokenSource> _timer;
    std::unique_ptr<engine::CancellationTokenSource> _loadingAnimation;

    engine::Event<bool, DetailedShopProductView> _onBlockingFadeToggleEvent;
    PurchaseFeedbackView::OkEvent::ScopedConnection _feedbackOk;
    AdsLoadListener::LoadedEvent::ScopedConnection _adLoaded;
    AdsRewardProvider::ResponseEvent::ScopedConnection _adResponse;
    engine::Event<engine::EmptyArgs, AdsRewardProvider>::ScopedConnection _rewardFailed;
    AdsShowListener::CompletedEvent::ScopedConnection _adNotWatched;
    AdsAvailabilityProvider::AdsEvent::ScopedConnection _newAdAvailable;
};

} // namespace game
