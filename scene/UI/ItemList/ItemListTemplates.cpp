/*
 * Builds the item grid that several screens share, in two parts: a slot template registered by
 * name, and a function that creates the grid itself with its tabs. The grid does not build slots;
 * its ItemListView gets the content object as their parent and the template name to create them
 * from. The slot template must therefore be registered in the same registry before a grid fills
 * itself.
 */
#include "scene/UI/ItemList/ItemListTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "game/UI/Inventory/InventoryListCategoryButton.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "game/UI/ItemList/ItemListView.h"

namespace scene {

namespace {

constexpr float SlotFontSize = 30.0f;

void BuildItemListSlot(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::BottomLeft({0, 0}, {220, 260}));
    root.AddComponent<engine::ui::LayoutElement>();
    // The button fills the whole slot and is created first, so the pictures lie over it. Each of
    // those images turns raycasts off, otherwise it would take the press meant for the button.
    engine::ui::Button& button = CreateButton(root, "ItemButton", RectPlacement::Stretch());
    engine::scene::GameObject& picture =
        CreateRectChild(root, "Image", {{0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    auto& image = picture.AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    engine::ui::Label& name =
        CreateLabel(root, "Name", "", SlotFontSize, {{0, 0.15f}, {1, 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::ui::Label& number =
        CreateLabel(root, "Number", "", SlotFontSize, {{0, 0}, {1, 0.15f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    number.SetRichText(true);
    // Offsets count from the centre of the 220 by 260 slot. The coin's centre lands at (110 - 80,
    // 130 - 110) = (30, 20), at the left end of the number's band, which is 0.15 * 260 = 39 high.
    // The owned mark lands at (190, 240), in the upper right corner.
    engine::scene::GameObject& coin =
        CreateRectChild(root, "Coin", RectPlacement::Centered({40, 40}, {-80, -110}));
    coin.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    engine::scene::GameObject& owned =
        CreateRectChild(root, "Owned", RectPlacement::Centered({40, 40}, {80, 110}));
    owned.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    owned.SetActive(false);
    engine::scene::GameObject& selected = CreateRectChild(root, "Selected", RectPlacement::Stretch());
    selected.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    selected.SetActive(false);

    // The slot component comes last because it takes pointers to the parts built above. The owned
    // mark and the selection overlay start hidden, while the coin starts visible.
    auto& slot = root.AddComponent<game::ItemListSlot>();
    slot.SetItemButton(&button);
    slot.SetItemImage(&image);
    slot.SetItemText(&name);
    slot.SetNumberText(&number);
    slot.SetCoinPreviewImage(&coin);
    slot.SetAlreadyOwnedImage(&owned);
    slot.SetSelectedOverlay(&selected);
}

} // namespace

void RegisterItemListTemplates(engine::scene::TemplateRegistry& registry) {
    if (registry.Contains(ItemListSlotTemplateName)) {
        return; // every screen with an item grid registers it
    }
    registry.Register(ItemListSlotTemplateName, &BuildItemListSlot);
}

game::ItemListView& BuildItemListView(engine::scene::GameObject& parent, std::string name,
                                      const RectPlacement& placement, const std::vector<ItemListTab>& tabs) {
    engine::scene::GameObject& root = CreateRectChild(parent, std::move(name), placement);
    engine::scene::GameObject& tabRow =
        CreateRectChild(root, "Tabs", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    tabRow.AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(12.0f);
    std::vector<game::ItemListCategoryButton*> buttons;
    // The caption serves twice, as the button's text and as its object name, so a tab can be found
    // by caption under "Tabs". Captions within one grid should differ for that reason. The buttons
    // keep the order of `tabs`, and an empty vector gives a grid without tabs.
    for (const ItemListTab& tab : tabs) {
        engine::ui::Button& button =
            CreateButton(tabRow, tab.Caption, RectPlacement::Centered({200, 90}), tab.Caption);
        engine::scene::GameObject& indicator =
            CreateRectChild(button.GetGameObject(), "Select", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 8}});
        auto& indicatorImage = indicator.AddComponent<engine::ui::Image>();
        indicatorImage.SetRaycastTarget(false);
        auto& category = button.GetGameObject().AddComponent<game::InventoryListCategoryButton>();
        category.SetButton(&button);
        category.SetShopProductType(tab.ProductType);
        category.SetItemType(tab.ItemType);
        category.SetCategorySelect(&indicatorImage);
        buttons.push_back(&category);
    }
    // Leaves the top 100 to the tab row: the height shrinks by 100 and the centre moves down by
    // 50. In a root 1000 high the grid covers 0 to 900 and the tabs 900 to 1000.
    engine::scene::GameObject& grid =
        CreateRectChild(root, "Grid", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {0, -100}});
    engine::scene::GameObject& content = CreateRectChild(grid, "Content", RectPlacement::Stretch());
    auto& layout = content.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout.SetSpacing(16.0f);
    // Slots keep their own width instead of being widened to use up the row when there are few of
    // them.
    layout.SetChildForceExpandWidth(false);
    engine::ui::Label& loading = CreateLabel(root, "Loading", "", 40, RectPlacement::Centered({400, 80}));
    loading.SetRichText(true);
    loading.GetGameObject().SetActive(false);

    auto& view = root.AddComponent<game::ItemListView>();
    view.SetInventorySlotContent(&content);
    view.SetItemListSlotPrefab(ItemListSlotTemplateName);
    view.SetCategoryButtons(buttons);
    view.SetLoadingScreen(&loading);
    return view;
}

} // namespace scene
