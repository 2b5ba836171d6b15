/*
 * Fills one grid cell from its display options and passes taps on to the grid. Setup writes the
 * picture, texts and marks and remembers the view and reference id. Start subscribes to the
 * button, and SelectItem hands the stored id and this slot to the view.
 */
#include "game/UI/ItemList/ItemListSlot.h"

#include "game/UI/Helpers/LayoutHelper.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/UI/Helpers/SpriteNames.h"
#include "game/UI/ItemList/ItemListView.h"

#include <string>

namespace game {

void ItemListSlot::Setup(const ItemDisplayOptions& options, ItemListView& view) {
    if (engine::ui::Image* image = _itemImage.Get()) {
        // Without an item the name is empty, which yields no sprite and clears any earlier
        // picture.
        image->SetSprite(
            SpriteFromName(options.DisplayableItem ? options.DisplayableItem->GetItemPreview() : ""));
    }
    if (engine::ui::Label* number = _numberText.Get()) {
        number->SetText(options.ShowPrice ? options.PriceDisplayString : std::to_string(options.ItemAmount));
    }
    _view = &view;
    _itemReferenceId = options.ItemReferenceId;
    if (engine::ui::Label* name = _itemText.Get()) {
        name->SetText(options.DisplayableItem ? options.DisplayableItem->GetItemName() : "");
    }
    SetActive(_coinPreviewImage, !options.AlreadyOwned);
    SetActive(_alreadyOwnedImage, options.AlreadyOwned);
    // The layout is refreshed after the texts and marks are set, as these can change the sizes it
    // works from.
    if (engine::ui::RectTransform* layout = _forceRefreshLayout.Get()) {
        LayoutHelper::RefreshLayoutGroupsImmediateRecursive(*layout);
    }
    if (engine::ui::Button* button = _itemButton.Get()) {
        // An owned product stays visible, but its button is disabled.
        button->SetInteractable(!options.AlreadyOwned);
    }
    SetSelectedView(false);
}

void ItemListSlot::SetSelectedView(bool selected) {
    SetActive(_selectedOverlay, selected);
}

void ItemListSlot::SelectItem() {
    // Before Setup there is no view, so a tap does nothing.
    if (ItemListView* view = _view.Get()) {
        view->ItemSelected(_itemReferenceId, *this);
    }
}

// Changes only the label, and overwrites a price if one is shown; the view and inventory are not
// told.
void ItemListSlot::UpdateLocalAmount(int amount) {
    if (engine::ui::Label* number = _numberText.Get()) {
        number->SetText(std::to_string(amount));
    }
}

void ItemListSlot::Start() {
    if (engine::ui::Button* button = _itemButton.Get()) {
        _clicked = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { SelectItem(); });
    }
}

} // namespace game
