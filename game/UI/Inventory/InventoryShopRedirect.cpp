/*
 * Switches between a shop overlay and a gift button according to whether the item grid has items.
 * ShowShopRedirect does the switching, both when this object is enabled and after each load the
 * grid reports. A press on the shop button builds view arguments for the redirect page and opens
 * the shop screen with them.
 */
#include "game/UI/Inventory/InventoryShopRedirect.h"

#include "engine/di/Container.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Log.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/UIControl/UiObjectViewArgs.h"

namespace game {

void InventoryShopRedirect::SetItemListView(ItemListView* view) {
    _itemListView = view;
}

void InventoryShopRedirect::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void InventoryShopRedirect::OnInjected() {
    if (ItemListView* view = _itemListView.Get()) {
        _itemsLoaded = view->ItemsLoadedEvent().Subscribe(this, &InventoryShopRedirect::OnItemsLoaded);
    }
    // The overlay starts hidden, until enabling or a finished load decides.
    SetActive(_shopRedirectOverlay, false);
}

void InventoryShopRedirect::OnEnable() {
    ShowShopRedirect();
}

void InventoryShopRedirect::OnItemsLoaded(ItemListView* /*sender*/, const ItemsLoadedArgs& /*args*/) {
    ShowShopRedirect();
}

void InventoryShopRedirect::ShowShopRedirect() {
    const ItemListView* view = _itemListView.Get();
    // A missing view counts as an empty grid, so the overlay shows and the gift button hides.
    const bool hasItems = view && view->HasItems();
    SetActive(_giftButton, hasItems);
    SetActive(_shopRedirectOverlay, !hasItems);
}

void InventoryShopRedirect::ShopButtonPressed() {
    // The page travels as the item type's name, the text form the inventory grid also uses for its
    // categories.
    const UiObjectViewArgs args(UiElementType::Shop, engine::json::EnumNameOrNumber(_redirectPage));
    if (!GameScreenFactory::IsKnownWithViewArgs(ShopGameScreenKind)) {
        engine::Log::Error("The shop redirect cannot open the shop: GameScreen kind `{0}` is not known",
                           ShopGameScreenKind);
        return;
    }
    _gameScreenController->ShowGameScreen(GameScreenFactory::CreateWithViewArgs(ShopGameScreenKind, args));
}

} // namespace game
