/*
 * Runs the gift panel and the sending of a gift. The button goes through Toggle to Open or Close,
 * which share one flag and switch the transcript, options area and cure button together. SendGift
 * takes one item from the local inventory, starts Gift in the background and closes the panel
 * without waiting for the answer. Gift then either puts the item back and offers a retry, or looks
 * up the price, raises the verified event and sends the chat message.
 */
#include "game/UI/AiNpcChat/GiftingController.h"

#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/Endpoints/GiftingEndpoint.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/UI/AiNpcChat/ChatOptionsContentView.h"
#include "game/UI/Caring/Sickness/CureComponent.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/UIControl/UiObjectView.h"

#include <exception>
#include <memory>

namespace game {

void GiftingController::SetItemListView(ItemListView* view) {
    _itemListView = view;
}

void GiftingController::SetChatOptionContentView(ChatOptionsContentView* view) {
    _chatOptionContentView = view;
}

void GiftingController::SetCureComponent(CureComponent* cure) {
    _cureComponent = cure;
}

void GiftingController::Inject(engine::di::Injector& injector) {
    _inventoryProvider = injector.Resolve<InventoryProvider>();
    _giftingEndpoint = injector.Resolve<GiftingEndpoint>();
    _messagingService = injector.Resolve<AiNpcChatMessagingService>();
    _shopCatalogueProvider = injector.Resolve<IShopCatalogueProvider>();
}

void GiftingController::OnInjected() {
    SetActive(_giftingSelectedObject, false);
    if (ItemListView* view = _itemListView.Get()) {
        // Only the product id is kept, and Close does not clear it, so the same item stays
        // selected for a retry or the next opening.
        _itemSelected = view->ItemSelectedEvent().Subscribe(
            this, [this](ItemListView*, const ItemSelectedArgs& args) { _selectedItemId = args.ProductId; });
    }
    if (engine::ui::Button* button = _button.Get()) {
        _buttonClicked =
            button->Clicked().Subscribe([this](engine::ui::Button*, const engine::EmptyArgs&) { Toggle(); });
    }
    UiObjectView* root = GetGameObject().GetComponentInParent<UiObjectView>(true);
    _parentCanvas = root ? &root->GetGameObject() : nullptr;
}

void GiftingController::Toggle() {
    if (_isShowingOptions) {
        SetActive(_giftingSelectedObject, false);
        Close();
    } else {
        // Open leaves the mark alone, so it is switched on here; Close clears it itself because it
        // is also reached without Toggle, from HideGifting and SendGift.
        SetActive(_giftingSelectedObject, true);
        Open();
    }
}

void GiftingController::Open() {
    if (_isShowingOptions) {
        return;
    }
    _isShowingOptions = true;
    SetActive(_chatContent, false);
    if (ChatOptionsContentView* options = _chatOptionContentView.Get()) {
        options->ToggleGifts(true);
    }
    if (CureComponent* cure = _cureComponent.Get()) {
        cure->SetViewState(false);
    }
}

// On a closed panel this does nothing, so HideGifting can be called at any time without showing
// the transcript or the cure button again.
void GiftingController::Close() {
    if (!_isShowingOptions) {
        return;
    }
    _isShowingOptions = false;
    SetActive(_chatContent, true);
    SetActive(_giftingSelectedObject, false);
    if (ChatOptionsContentView* options = _chatOptionContentView.Get()) {
        options->ToggleGifts(false);
    }
    if (CureComponent* cure = _cureComponent.Get()) {
        cure->SetViewState(true);
    }
    // Comes last, so that the layout is computed with the transcript and options already in their
    // new visibility.
    if (engine::ui::RectTransform* rect = _rebuildRect.Get()) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void GiftingController::SetButtonVisible(bool visible) {
    if (engine::ui::Button* button = _button.Get()) {
        button->GetGameObject().SetActive(visible);
    }
}

void GiftingController::HideGifting(bool showButtons) {
    Close();
    SetButtonVisible(showButtons);
}

void GiftingController::ShowGifting() {
    SetButtonVisible(true);
}

// The panel closes even when the deduction fails, but in that case no gift is started and no event
// is raised.
void GiftingController::SendGift() {
    if (_selectedItemId.empty()) {
        engine::Log::Info("No item selected");
        return;
    }
    if (_inventoryProvider->TryDeductInventoryItemLocal(_selectedItemId, 1)) {
        Gift(_selectedItemId).Forget();
    }
    Close();
}

// The id is taken by value because the coroutine outlives the call, and the player may select
// another item while the backend is answering.
engine::Task<void> GiftingController::Gift(std::string itemId) {
    GiftingArguments gift{itemId, 0};
    _unverified.Raise(this, gift);

    // Everything needed after a wait is copied to locals, and the controller is reached only
    // through this handle, since it may be destroyed meanwhile. The inventory can then still be
    // corrected without it. The voice mode is also fixed at the start of the gift.
    engine::scene::Handle<GiftingController> self(this);
    InventoryProvider* inventory = _inventoryProvider;
    IShopCatalogueProvider* catalogueProvider = _shopCatalogueProvider;
    AiNpcChatMessagingService* messaging = _messagingService;
    const bool voiceMode = _isVoiceMode;
    bool accepted = false;
    try {
        engine::Task<EndpointResult<bool>> call = _giftingEndpoint->SendGift(itemId);
        const EndpointResult<bool> answer = co_await call;
        // Both parts must hold: the call has to succeed and its payload has to be true. Otherwise
        // the gift counts as refused.
        accepted = answer.IsSuccessful && answer.Result;
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        engine::Log::Exception(std::current_exception()); // a failed call is offered again like a refusal
    }
    if (!accepted) {
        // The backend kept its count, so the local one goes back before another try can take one.
        inventory->TryAddInventoryItemLocal(itemId, 1);
        if (GiftingController* controller = self.Get()) {
            controller->ShowErrorPopUp();
        }
        co_return;
    }

    engine::Task<std::shared_ptr<const ShopCatalogue>> lookup = catalogueProvider->GetCatalogue(false);
    const std::shared_ptr<const ShopCatalogue> catalogue = co_await lookup;
    if (!catalogue) {
        engine::Log::Error("The price of gift `{0}` could not be looked up", itemId);
        co_return;
    }
    // The first entry with a matching id sets the price; if none matches, the cost stays 0 and the
    // gift still goes on.
    for (const ShopItem& item : catalogue->Items) {
        if (item.ItemId == itemId) {
            gift.ItemCost = item.Price;
            break;
        }
    }
    // Looked up again after the catalogue wait, because the events belong to the controller and
    // cannot be raised once it is gone.
    GiftingController* controller = self.Get();
    if (!controller) {
        co_return;
    }
    controller->_verified.Raise(controller, gift);

    const std::string message = "I got you a special gift! " + inventory->GetItemNameById(itemId) + "!";
    engine::Task<void> send =
        voiceMode ? messaging->SendVoiceMessageAsync(message) : messaging->SendMessageAsync(message);
    co_await send;
}

void GiftingController::ShowErrorPopUp() {
    ErrorPopUpHandler* handler =
        &ErrorPopUpHandler::Show(GetScene(), _errorPopUp, _parentCanvas.Get(), _header, _description,
                                 ErrorPopUpHandler::TryAgainSetting::On);
    engine::scene::Handle<GiftingController> self(this);
    // The pop-up can outlast the controller, so the callback holds a handle and not a bare
    // pointer. A retry runs the whole of SendGift, including a new deduction, with whatever item
    // is selected by then.
    handler->OnTryAgainEvent().Subscribe([self](ErrorPopUpHandler*, const engine::EmptyArgs&) {
        if (GiftingController* controller = self.Get()) {
            controller->SendGift();
        }
    });
}

} // namespace game
