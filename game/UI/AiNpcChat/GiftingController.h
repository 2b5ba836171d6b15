#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/AiNpcChat/GiftingArguments.h"
#include "game/UI/ItemList/ItemSelectedArgs.h"

#include <string>

namespace game {

class AiNpcChatMessagingService;
class ChatOptionsContentView;
class CureComponent;
class GiftingEndpoint;
class IShopCatalogueProvider;
class InventoryProvider;
class ItemListView;

// The chat's gift panel. Its button opens and closes the panel (the item list in the options area, the
// transcript hidden meanwhile); sending gives one of the selected item to the companion. The item leaves
// the local inventory at once and the gift is announced (unverified); once the backend agrees, the price
// from the shop catalogue is announced (verified) and the companion is told about the gift in the player's
// name. A refusal or a failed call gives the item back and shows the error pop-up, whose try-again sends
// the selected item anew.
class GiftingController : public engine::scene::Component {
public:
    using GiftEvent = engine::Event<GiftingArguments, GiftingController>;

    // Authored; the transcript area and the cure button are optional.
    void SetVoiceMode(bool isVoiceMode) { _isVoiceMode = isVoiceMode; }
    void SetChatContent(engine::scene::GameObject* content) { _chatContent = content; }
    void SetRebuildRect(engine::ui::RectTransform* rect) { _rebuildRect = rect; }
    void SetButton(engine::ui::Button* button) { _button = button; }
    void SetItemListView(ItemListView* view);
    void SetChatOptionContentView(ChatOptionsContentView* view);
    void SetGiftingSelectedObject(engine::scene::GameObject* mark) { _giftingSelectedObject = mark; }
    void SetCureComponent(CureComponent* cure);
    void SetErrorPopUp(std::string templateName) { _errorPopUp = std::move(templateName); }
    void SetHeader(std::string header) { _header = std::move(header); }
    void SetDescription(std::string description) { _description = std::move(description); }

    // The panel's send action.
    void SendGift();
    // Closes the panel and shows or hides the gift button.
    void HideGifting(bool showButtons);
    // Shows the gift button.
    void ShowGifting();

    bool IsShowingOptions() const { return _isShowingOptions; }
    const std::string& SelectedItemId() const { return _selectedItemId; }

    // Sender: the controller.
    GiftEvent& AiNpcSendGiftEventUnverified() { return _unverified; }
    GiftEvent& AiNpcSendGiftEventVerified() { return _verified; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    void Toggle();
    void Open();
    void Close();
    void SetButtonVisible(bool visible);
    engine::Task<void> Gift(std::string itemId);
    void ShowErrorPopUp();

    bool _isVoiceMode = false;
    engine::scene::Handle<engine::scene::GameObject> _chatContent;
    engine::scene::Handle<engine::ui::RectTransform> _rebuildRect;
    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<ItemListView> _itemListView;
    engine::scene::Handle<ChatOptionsContentView> _chatOptionContentView;
    engine::scene::Handle<engine::scene::GameObject> _giftingSelectedObject;
    engine::scene::Handle<CureComponent> _cureComponent;
    std::string _errorPopUp;
    std::string _header;
    std::string _description;

    InventoryProvider* _inventoryProvider = nullptr;
    GiftingEndpoint* _giftingEndpoint = nullptr;
    AiNpcChatMessagingService* _messagingService = nullptr;
    IShopCatalogueProvider* _shopCatalogueProvider = nullptr;

    bool _isShowingOptions = false;
    std::string _selectedItemId;
    engine::scene::Handle<engine::scene::GameObject> _parentCanvas;

    GiftEvent _unverified;
    GiftEvent _verified;
    engine::Event<ItemSelectedArgs, ItemListView>::ScopedConnection _itemSelected;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _buttonClicked;
};

} // namespace game
