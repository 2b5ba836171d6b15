#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/ItemSystem/ItemType.h"
#include "game/UI/ItemList/ItemsLoadedArgs.h"

namespace game {

class GameScreenController;
class ItemListView;

// Offers a way to the shop while an item grid is empty: after each load (and when shown) the overlay
// shows exactly when the grid has no slots, and the optional gift button exactly when it has some.
class InventoryShopRedirect : public engine::scene::Component {
public:
    static constexpr const char* ShopGameScreenKind = "ShopGameScreen";

    // Authored; the gift button is optional.
    void SetItemListView(ItemListView* view);
    void SetShopRedirectOverlay(engine::scene::GameObject* overlay) { _shopRedirectOverlay = overlay; }
    void SetGiftButton(engine::scene::GameObject* button) { _giftButton = button; }
    void SetRedirectPage(ItemType page) { _redirectPage = page; }
    ItemType RedirectPage() const { return _redirectPage; }

    void ShowShopRedirect();
    // Bound to the overlay's button: opens the shop on the redirect page.
    void ShopButtonPressed();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    void OnItemsLoaded(ItemListView* sender, const ItemsLoadedArgs& args);

    engine::scene::Handle<ItemListView> _itemListView;
    engine::scene::Handle<engine::scene::GameObject> _shopRedirectOverlay;
    engine::scene::Handle<engine::scene::GameObject> _giftButton;
    ItemType _redirectPage = ItemType::Gift;

    GameScreenController* _gameScreenController = nullptr;
    engine::Event<ItemsLoadedArgs, ItemListView>::ScopedConnection _itemsLoaded;
};

} // namespace game
