/*
 * Assembles the inventory screen around the shared item grid and registers it under its template
 * name. BuildInventoryView creates the widgets first, then adds two components to the panel that
 * both point at the same ItemListView: one supplies the list and holds the empty state, the other
 * handles the offer to visit the shop. Registration also brings in the slot template that the grid
 * refers to by name.
 */
#include "scene/UI/Inventory/InventoryTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "game/UI/Inventory/InventoryListView.h"
#include "game/UI/Inventory/InventoryShopRedirect.h"
#include "game/UI/ItemList/ItemListView.h"
#include "scene/UI/ItemList/ItemListTemplates.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

namespace scene {

namespace {

void BuildInventoryView(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::Inventory, game::UiTransitionType::FadeIn,
                {game::UiOverlayElementType::TopButtons, game::UiOverlayElementType::Currency});
    CreateLabel(root, "Title", "Inventory", 56, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -260}, {0, 80}});

    // The panel is 700 shorter than the root and moved 80 down, so it starts 430 below the top
    // edge and ends 270 above the bottom. The title ends 260 + 80 = 340 below the top, which
    // leaves 90 between them.
    engine::scene::GameObject& panel =
        CreateRectChild(root, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -80}, {-60, -700}});
    panel.AddComponent<engine::ui::Image>();
    // The item type matters for the Item tabs; in the Cosmetics and Decorations rows Gift merely
    // fills the field.
    game::ItemListView& list =
        BuildItemListView(panel, "Items", RectPlacement::Stretch(),
                          {{game::ShopProductType::Cosmetics, game::ItemType::Gift, "Cosmetics"},
                           {game::ShopProductType::Decorations, game::ItemType::Gift, "Decorations"},
                           {game::ShopProductType::Item, game::ItemType::Gift, "Gift"},
                           {game::ShopProductType::Item, game::ItemType::Food, "Food"},
                           {game::ShopProductType::Item, game::ItemType::Care, "Care"}});

    engine::scene::GameObject& empty =
        CreateRectChild(panel, "EmptyState", RectPlacement::Centered({800, 120}));
    CreateLabel(empty, "Text", "Nothing here yet", 44, RectPlacement::Stretch());
    empty.SetActive(false);

    engine::scene::GameObject& redirect =
        CreateRectChild(panel, "ShopRedirect", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-80, 120}});
    engine::ui::Button& shopButton =
        CreateButton(redirect, "ShopButton", RectPlacement::Stretch(), "Visit the shop");

    auto& source = panel.AddComponent<game::InventoryListView>();
    source.SetItemListView(&list);
    source.SetDefaultPage(game::InventoryListView::CosmeticsCategoryName);
    source.SetEmptyState(&empty);
    auto& shopRedirect = panel.AddComponent<game::InventoryShopRedirect>();
    shopRedirect.SetItemListView(&list);
    shopRedirect.SetShopRedirectOverlay(&redirect);
    shopRedirect.SetRedirectPage(game::ItemType::Gift);
    BindClick(shopButton, shopRedirect, &game::InventoryShopRedirect::ShopButtonPressed);
}

} // namespace

void RegisterInventoryTemplates(engine::scene::TemplateRegistry& registry) {
    // The slot registration checks for its own name first, so other screens may have run it
    // already. The view's registration below has no such check.
    RegisterItemListTemplates(registry);
    registry.Register(InventoryViewTemplateName, &BuildInventoryView);
}

// Repeats the element type given to AddRootView above, so a change to one has to be made in both.
game::UiObjectTemplate InventoryUiObjectTemplate() {
    return {InventoryViewTemplateName, game::UiElementType::Inventory, game::UiCanvasType::Default};
}

} // namespace scene
