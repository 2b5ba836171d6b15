/*
 * Shows one shop product and takes it through a purchase or a rewarded ad. ShowItem stores the
 * product and sets the button, texts and preview; BuyItem raises the blocking fade, disables the
 * button and starts either path. A purchase ends in the feedback pop-up, whose OK calls ShowItem
 * again to work out the button afresh. An ad ends through listener events: a reply starts the
 * countdown to the next ad, a failure opens the same pop-up. The flags _isAdProduct, _adShowing,
 * _purchaseRunning and _purchased decide which of these events may change the panel.
 */
#include "game/UI/ItemShop/DetailedShopProductView.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Ads/AdsServices.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Shop/ShopPurchasingServices.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/UI/Helpers/SpriteNames.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/UI/ItemShop/ShopAdRewardsHelper.h"
#include "game/UI/ItemShop/ShopCosmeticPreviewController.h"
#include "game/UI/ItemShop/ShopCountdown.h"
#include "game/UnlockableSystem/UnlockableDisplayableItemProvider.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace game {

namespace {

constexpr const char* FailedTitle = "Purchase Failed";
constexpr const char* FailedDescription = "Something went wrong. Please try again.";

// Used in two places that must agree: ShowItem disables the button for these kinds once _purchased
// is set, and Purchase sets that flag for these kinds only.
bool IsUnlockable(ShopProductType type) {
    return type == ShopProductType::Cosmetics || type == ShopProductType::Decorations;
}

} // namespace

// The other methods use these pointers without a null check, so the view relies on having been
// injected before it is shown.
void DetailedShopProductView::Inject(engine::di::Injector& injector) {
    _displayableItemProvider = injector.Resolve<UnlockableDisplayableItemProvider>();
    _inventoryProvider = injector.Resolve<InventoryProvider>();
    _shopAdRewardsHelper = injector.Resolve<ShopAdRewardsHelper>();
    _shopPurchasingServices = injector.Resolve<ShopPurchasingServices>();
    _adsAvailabilityProvider = injector.Resolve<AdsAvailabilityProvider>();
    _adsServices = injector.Resolve<AdsServices>();
    _adsLoadListener = injector.Resolve<AdsLoadListener>();
    _adsShowListener = injector.Resolve<AdsShowListener>();
    _adsRewardProvider = injector.Resolve<AdsRewardProvider>();
    _tutorialEventsListener = injector.Resolve<TutorialEventsListener>();
}

void DetailedShopProductView::OnInjected() {
    // The pop-up is subscribed to once, here, so it has to be assigned before injection for its OK
    // to reach OnFeedbackOk.
    if (PurchaseFeedbackView* feedback = _purchaseFeedbackView.Get()) {
        _feedbackOk = feedback->OkPressedEvent().Subscribe(
            [this](PurchaseFeedbackView*, const engine::EmptyArgs&) { OnFeedbackOk(); });
    }
    _adLoaded = _adsLoadListener->RewardedAdLoaded().Subscribe(
        [this](AdsLoadListener*, const engine::EmptyArgs&) { OnAdLoaded(); });
    _adResponse = _adsRewardProvider->OnAdResponseDataFetched().Subscribe(
        [this](AdsRewardProvider*, const AdResponseData& reply) { OnAdResponse(reply); });
    // A failed reward claim and an ad not watched share one handler, which acts on the first of
    // them and ignores a second for the same ad.
    _rewardFailed = _adsRewardProvider->RewardClaimFailedEvent().Subscribe(
        [this](AdsRewardProvider*, const engine::EmptyArgs&) { OnAdFailed(); });
    _adNotWatched = _adsShowListener->RewardedAdNotWatchedEvent().Subscribe(
        [this](AdsShowListener*, const engine::EmptyArgs&) { OnAdFailed(); });
    _newAdAvailable = _adsAvailabilityProvider->NewAdAvailableEvent().Subscribe(
        [this](AdsAvailabilityProvider*, const engine::EmptyArgs&) { OnNewAdAvailable(); });
}

// Hiding the panel drops the preview clone, the purchased mark and the countdown. A running
// purchase is not cancelled and still reports its result.
void DetailedShopProductView::OnDisable() {
    if (ShopCosmeticPreviewController* preview = _cosmeticPreviewController.Get()) {
        preview->ClearClone();
    }
    _purchased = false;
    StopTimer();
}

// The countdown's condition captures this view, so it has to be stopped before the view goes away.
void DetailedShopProductView::OnDestroy() {
    StopTimer();
    if (_loadingAnimation) {
        _loadingAnimation->Cancel();
    }
}

// Picks the source of the name and picture by product kind. A kind without a case gives null,
// which makes ShowItem refuse the product, so a new kind needs an entry here.
std::shared_ptr<const IDisplayableItem>
DetailedShopProductView::DisplayItemOf(const ShopItem& shopItem) const {
    switch (shopItem.ShopProductType) {
    case ShopProductType::Cosmetics:
    case ShopProductType::Decorations:
        return _displayableItemProvider->GetDisplayableItem(UnlockableId(shopItem.ItemId));
    case ShopProductType::Item:
        return _inventoryProvider->GetItemTemplate(shopItem.ItemId);
    case ShopProductType::AdRewards:
        return _shopAdRewardsHelper->GetProductDisplayableItem(shopItem.ItemId);
    default:
        return nullptr;
    }
}

void DetailedShopProductView::ShowItem(const ShopItem& shopItem) {
    const std::shared_ptr<const IDisplayableItem> item = DisplayItemOf(shopItem);
    // The product is looked up before any state changes, so on failure the panel keeps showing the
    // previous one.
    if (!item) {
        engine::Log::Error("Could not load DisplayableItem for product `{0}`", shopItem.ProductId);
        return;
    }
    _highlightedShopItem = shopItem;
    _isAdProduct = shopItem.ShopProductType == ShopProductType::AdRewards;
    // A countdown left from an earlier ad product writes to the same price label, so it ends
    // before the new text is set.
    StopTimer();

    if (_isAdProduct) {
        // Disabled before the load is requested, so that a loaded event raised during that call is
        // not undone. OnAdLoaded enables the button.
        SetBuyButtonInteractable(false);
        if (_adsAvailabilityProvider->IsAdAvailable()) {
            _adsServices->LoadRewardedAd();
        } else {
            UpdateTimer(_adsAvailabilityProvider->NextAvailableTime());
        }
    } else if (IsUnlockable(shopItem.ShopProductType)) {
        // After a successful purchase of such a product the button stays disabled until OnDisable
        // clears the mark.
        SetBuyButtonInteractable(!_purchased);
    } else {
        SetBuyButtonInteractable(_shopPurchasingServices->CanLocallyBuyItem(shopItem));
    }

    // Cosmetics appear in the preview controller instead of the flat picture, so the name and
    // image are filled but hidden. Other kinds clear any clone left by an earlier cosmetic.
    const bool cosmetic = shopItem.ShopProductType == ShopProductType::Cosmetics;
    if (engine::ui::Label* name = _itemNameText.Get()) {
        name->SetText(item->GetItemName());
        name->GetGameObject().SetActive(!cosmetic);
    }
    if (engine::ui::Image* image = _itemPreviewImage.Get()) {
        image->SetSprite(SpriteFromName(item->GetItemPreview()));
        image->GetGameObject().SetActive(!cosmetic);
    }
    if (ShopCosmeticPreviewController* preview = _cosmeticPreviewController.Get()) {
        if (cosmetic) {
            preview->SetForCosmetic(shopItem.ItemId);
        } else {
            preview->ClearClone();
        }
    }
    // Unless the next-ad countdown writes it.
    if (engine::ui::Label* price = _itemPriceText.Get();
        price && (!_isAdProduct || _adsAvailabilityProvider->IsAdAvailable())) {
        price->SetText(_isAdProduct ? std::string(AdActionText)
                                    : BuyText(item->GetItemName(), shopItem.Price));
    }
    _tutorialEventsListener->OnDetailedShopViewOpened();
}

// The fade and the disabled button cover both paths and are undone when the purchase or ad ends,
// not here.
void DetailedShopProductView::BuyItem() {
    if (!_highlightedShopItem) {
        return;
    }
    ToggleBlockingFade(true);
    SetBuyButtonInteractable(false);
    if (_isAdProduct) {
        // Set before the call, because OnAdFailed ignores a failure that arrives while this flag
        // is false.
        _adShowing = true;
        _adsServices->ShowRewardedAd();
        return;
    }
    if (!_purchaseRunning) {
        Purchase(*_highlightedShopItem).Forget();
    }
}

// The product is taken by value, since _highlightedShopItem may be replaced while the purchase is
// awaited.
engine::Task<void> DetailedShopProductView::Purchase(ShopItem shopItem) {
    _purchaseRunning = true;
    ShowLoading();
    // Taken before the await, because afterwards the view may be destroyed and its members must
    // not be read to find out.
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    // Starting from failure means that an exception from the service, once logged, takes the same
    // route as a failed result.
    ShopResult result = ShopResult::EndpointFailed;
    try {
        engine::Task<ShopResult> purchase = _shopPurchasingServices->TryPurchaseItem(shopItem);
        result = co_await purchase;
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        // Reported as a failed purchase below.
        engine::Log::Exception(std::current_exception());
    }
    if (destroyed.IsCancellationRequested()) {
        co_return;
    }
    _purchaseRunning = false;
    HideLoading();
    const std::string name = _itemNameText.Get() ? _itemNameText.Get()->GetText() : std::string();
    if (result == ShopResult::Success && IsUnlockable(shopItem.ShopProductType)) {
        _purchased = true;
    }
    if (PurchaseFeedbackView* feedback = _purchaseFeedbackView.Get()) {
        const auto [title, description] = FeedbackTexts(result, name);
        feedback->Setup(title, description);
    } else {
        // Without a pop-up there is no OK to wait for, so the panel is released at once.
        OnFeedbackOk();
    }
}

// Any result without its own case reads as a failure. For a success the quantity is fixed text, so
// the name "Rose" gives "1 Rose has been added to your inventory."
std::pair<std::string, std::string> DetailedShopProductView::FeedbackTexts(ShopResult result,
                                                                           const std::string& name) {
    switch (result) {
    case ShopResult::Success:
        return {"Purchase Complete", "1 " + name + " has been added to your inventory."};
    case ShopResult::CannotAfford:
        return {"Sorry!", "You can't afford this item."};
    case ShopResult::EndpointFailed:
    default:
        return {FailedTitle, FailedDescription};
    }
}

std::string DetailedShopProductView::BuyText(const std::string& name, int price) {
    return "Buy " + name + " for <sprite=0> " + std::to_string(price);
}

// UpdateTimer passes the same prefix to the countdown itself, so a change of wording has to be
// made in both places.
std::string DetailedShopProductView::NextAdText(engine::TimeSpan remaining) {
    return ShopCountdown::Text("Next ad available in: ", remaining);
}

// Does nothing when no countdown runs, so it can be called repeatedly, as when OnDisable is
// followed by OnDestroy.
void DetailedShopProductView::StopTimer() {
    if (_timer) {
        _timer->Cancel();
        _timer.reset();
    }
}

void DetailedShopProductView::UpdateTimer(engine::DateTime nextTime) {
    StopTimer();
    _timer = std::make_unique<engine::CancellationTokenSource>();
    // The condition for the countdown holds while no ad is available and the panel still shows an
    // ad product.
    std::function<bool()> waitingForAnAd = [this] {
        return !_adsAvailabilityProvider->IsAdAvailable() && _isAdProduct;
    };
    ShopCountdown::Run(_itemPriceText, "Next ad available in: ", nextTime, std::move(waitingForAnAd),
                       _timer->Token(), GetScene().GetLoop())
        .Forget();
}

void DetailedShopProductView::ShowLoading() {
    engine::ui::Label* label = _loadingScreen.Get();
    if (!label) {
        return;
    }
    label->GetGameObject().SetActive(true);
    // Each call starts the animation afresh and cancels the one before, so two loops do not write
    // to one label.
    if (_loadingAnimation) {
        _loadingAnimation->Cancel();
    }
    _loadingAnimation = std::make_unique<engine::CancellationTokenSource>();
    AnimateLoading(_loadingAnimation->Token()).Forget();
}

void DetailedShopProductView::HideLoading() {
    // The animation is ended even if the label is gone, and before the text is cleared so that it
    // is not written again.
    if (_loadingAnimation) {
        _loadingAnimation->Cancel();
        _loadingAnimation.reset();
    }
    if (engine::ui::Label* label = _loadingScreen.Get()) {
        label->SetText("");
        label->GetGameObject().SetActive(false);
    }
}

// Uses the item list's text so that both screens pulse alike. Cancelling its own token ends the
// loop normally instead of throwing.
engine::Task<void> DetailedShopProductView::AnimateLoading(engine::CancellationToken token) {
    engine::scene::Handle<engine::ui::Label> label = _loadingScreen;
    engine::FrameLoop& loop = GetScene().GetLoop();
    while (!token.IsCancellationRequested()) {
        if (engine::ui::Label* shown = label.Get()) {
            shown->SetText(ItemListView::LoadingText(loop.Time().Time()));
        }
        try {
            engine::Task<void> frame = engine::NextFrame(token);
            co_await frame;
        } catch (const engine::OperationCanceledException&) {
            if (!token.IsCancellationRequested()) {
                throw; // the scene ended
            }
        }
    }
}

void DetailedShopProductView::SetBuyButtonInteractable(bool interactable) {
    if (engine::ui::Button* button = _buyButton.Get()) {
        button->SetInteractable(interactable);
    }
}

void DetailedShopProductView::ToggleBlockingFade(bool on) {
    _onBlockingFadeToggleEvent.Raise(this, on);
}

// The button is enabled first and ShowItem then has the last word. After a bought decoration, for
// example, _purchased is true and ShowItem disables it again.
void DetailedShopProductView::OnFeedbackOk() {
    SetBuyButtonInteractable(true);
    ToggleBlockingFade(false);
    if (_highlightedShopItem) {
        // Copied because ShowItem takes a reference and assigns to _highlightedShopItem, which
        // would otherwise be its own argument.
        const ShopItem shown = *_highlightedShopItem;
        ShowItem(shown);
    }
}

// An ad that loads while another is showing must not enable the button that BuyItem disabled.
void DetailedShopProductView::OnAdLoaded() {
    if (_isAdProduct && !_adShowing) {
        SetBuyButtonInteractable(true);
    }
}

void DetailedShopProductView::OnAdResponse(const AdResponseData& reply) {
    // Cleared before the early return, since the ad has ended whichever product is now shown.
    _adShowing = false;
    if (!_isAdProduct || !GetGameObject().IsActiveInHierarchy()) {
        return; // another product's panel keeps its button
    }
    SetBuyButtonInteractable(false);
    ToggleBlockingFade(false);
    // The reward was just claimed, so the price label turns to counting down to the next claim
    // time in the reply.
    UpdateTimer(reply.NextClaimDateTimeUtc);
}

void DetailedShopProductView::OnAdFailed() {
    // Failures that arrive when no ad was started from this panel, or after it has already ended,
    // open no pop-up.
    if (!_adShowing) {
        return;
    }
    _adShowing = false;
    if (PurchaseFeedbackView* feedback = _purchaseFeedbackView.Get()) {
        feedback->Setup(FailedTitle, FailedDescription);
    } else {
        OnFeedbackOk();
    }
}

// Showing the product again ends the countdown and, for an ad product, requests the ad that has
// become available. A hidden panel is left alone.
void DetailedShopProductView::OnNewAdAvailable() {
    if (_highlightedShopItem && GetGameObject().IsActiveInHierarchy()) {
        ToggleBlockingFade(false);
        const ShopItem shown = *_highlightedShopItem;
        ShowItem(shown);
    }
}

} // namespace game
