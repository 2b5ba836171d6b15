/*
 * Shared base of the grid's category tabs: it links a tab's button to a view and maps tab kinds to
 * the category keys the grid's provider receives.
 */
#include "game/UI/ItemList/ItemListCategoryButton.h"

#include "engine/json/EnumNames.h"
#include "game/UI/ItemList/ItemListView.h"

namespace game {

void ItemListCategoryButton::InitializeButton(ItemListView& view) {
    engine::ui::Button* button = _button.Get();
    if (!button) {
        return;
    }
    // The click handler holds a handle instead of the reference, so a click after the view is gone
    // does nothing. The category is asked for at click time.
    engine::scene::Handle<ItemListView> target(&view);
    _clicked = button->Clicked().Subscribe([this, target](engine::ui::Button*, const engine::EmptyArgs&) {
        if (ItemListView* shown = target.Get()) {
            shown->SwitchDisplayedCategory(ItemCategory());
        }
    });
}

std::string ItemListCategoryButton::CategoryName(ShopProductType tabKind, ItemType itemType) {
    switch (tabKind) {
    case ShopProductType::Cosmetics:
        return "Cosmetics";
    case ShopProductType::Decorations:
        return "Decorations";
    case ShopProductType::AdRewards:
        return "Diamonds";
    // Only here does the item type matter; the kinds above ignore it.
    default:
        return engine::json::EnumNameOrNumber(itemType);
    }
}

void ItemListCategoryButton::SetIndicatorAlpha(engine::ui::Image* indicator, float alpha) {
    if (indicator) {
        indicator->SetAlpha(alpha);
    }
}

} // namespace game
