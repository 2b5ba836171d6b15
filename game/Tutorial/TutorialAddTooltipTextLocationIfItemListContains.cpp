/*
 * Ties a tooltip location to the list slot that shows one wanted shop item. SetItemListView makes
 * the subscription; on each load OnItemsLoaded clears the old location, looks the item up in the
 * catalogue and matches it to a slot. The new location is remembered in _customTooltip, through
 * which the next load removes it.
 */
#include "game/Tutorial/TutorialAddTooltipTextLocationIfItemListContains.h"

#include "engine/scene/Scene.h"
#include "game/Tutorial/TutorialTooltipLocationCustom.h"
#include "game/UI/ItemList/ItemListSlot.h"

namespace game {

void TutorialAddTooltipTextLocationIfItemListContains::SetItemListView(ItemListView* itemListView) {
    _itemListView = itemListView;
    // Dropped before the null check, so passing null ends the listening to the earlier list.
    _itemsLoaded.Disconnect();
    if (itemListView) {
        _itemsLoaded = itemListView->ItemsLoadedEvent().Subscribe(
            [this](ItemListView*, const ItemsLoadedArgs& args) { OnItemsLoaded(args); });
    }
}

void TutorialAddTooltipTextLocationIfItemListContains::OnDestroy() {
    _itemsLoaded.Disconnect();
}

void TutorialAddTooltipTextLocationIfItemListContains::OnItemsLoaded(const ItemsLoadedArgs& args) {
    // The slots of the previous load are gone: so is the location made for one of them.
    DestroyCustomTooltip();
    if (args.Category != _category || !_shopListView) {
        return;
    }
    // Holding the shared pointer keeps shopItem, which points into Items, valid during the slot
    // search below.
    const std::shared_ptr<const ShopCatalogue> catalogue = _shopListView();
    if (!catalogue) {
        return;
    }
    const ShopItem* shopItem = nullptr;
    for (const ShopItem& candidate : catalogue->Items) {
        if (candidate.ItemId == _itemId) {
            shopItem = &candidate;
            break;
        }
    }
    if (!shopItem) {
        return;
    }
    for (ItemListSlot* slot : args.Items) {
        // The authored id matches the catalogue's ItemId, while slots are compared by ProductId,
        // hence the lookup first.
        if (slot && slot->ItemReferenceId() == shopItem->ProductId) {
            auto& location = GetGameObject().AddComponent<TutorialTooltipLocationCustom>();
            _customTooltip = &location;
            location.SetTooltipDetails(_tooltipParent.Get(), _cursorParent.Get(), &slot->GetGameObject(),
                                       _tooltipType);
            return;
        }
    }
}

void TutorialAddTooltipTextLocationIfItemListContains::DestroyCustomTooltip() {
    if (TutorialTooltipLocationCustom* previous = _customTooltip.Get();
        previous && !previous->IsDestroying()) {
        // Immediate, so the old component is gone before OnItemsLoaded adds its successor.
        GetScene().DestroyImmediate(*previous);
    }
    _customTooltip = nullptr;
}

} // namespace game
