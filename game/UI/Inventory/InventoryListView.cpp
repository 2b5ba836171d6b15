/*
 * Feeds an item grid from what the player holds. OnInjected registers this object as the grid's
 * provider, and OnEnable asks the grid to set itself up again. The grid's requests arrive at
 * GetItemList, which waits a frame, lets BuildItemList read the inventory and toggles the empty
 * state by the result. No list is kept here between requests.
 */
#include "game/UI/Inventory/InventoryListView.h"

#include "engine/async/Delay.h"
#include "engine/di/Container.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Log.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/UnlockableSystem/UnlockableDisplayableItemProvider.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"

namespace game {

void InventoryListView::SetItemListView(ItemListView* view) {
    _itemListView = view;
}

void InventoryListView::Inject(engine::di::Injector& injector) {
    _inventoryProvider = injector.Resolve<InventoryProvider>();
    // These two are optional and may stay null; BuildItemList checks them before use.
    _unlockedIdsProvider = injector.TryResolve<UnlockedIdsProvider>();
    _displayableItemProvider = injector.TryResolve<UnlockableDisplayableItemProvider>();
}

void InventoryListView::OnInjected() {
    if (ItemListView* view = _itemListView.Get()) {
        // The provider is set before the default page, so the view has its data source by the time
        // it is given a category.
        view->SetupItemListViewProvider(this);
        view->InitializeForCategory(_defaultPage);
    }
}

void InventoryListView::OnEnable() {
    if (ItemListView* view = _itemListView.Get()) {
        view->InitializeView();
    }
}

// Nothing to track, since GetItemList receives the category with each request.
void InventoryListView::SwitchCategory(const std::string& /*newCategory*/) {}

engine::Task<std::vector<ItemDisplayOptions>>
InventoryListView::GetItemList(std::string category, engine::CancellationToken cancellation) {
    // The list is built after the wait, so it shows the inventory as it is on resuming, not at the
    // time of the request. The category is held by value and outlives the suspension.
    engine::Task<void> frame = engine::NextFrame(cancellation);
    co_await frame;
    std::vector<ItemDisplayOptions> list = BuildItemList(category);
    SetActive(_emptyState, list.empty());
    co_return list;
}

std::vector<ItemDisplayOptions> InventoryListView::BuildItemList(const std::string& category) const {
    std::vector<ItemDisplayOptions> list;
    const bool cosmetics = category == CosmeticsCategoryName;
    if (cosmetics || category == DecorationsCategoryName) {
        // Without both providers these two categories are simply empty, and nothing is logged.
        if (!_unlockedIdsProvider || !_displayableItemProvider) {
            return list;
        }
        const std::vector<UnlockableId> owned = cosmetics ? _unlockedIdsProvider->GetAllOwnedCosmetics()
                                                          : _unlockedIdsProvider->GetAllOwnedDecorations();
        for (const UnlockableId& id : owned) {
            std::shared_ptr<const IDisplayableItem> item = _displayableItemProvider->GetDisplayableItem(id);
            if (!item) {
                // An owned id the catalogue cannot show is left out rather than shown as an empty slot.
                engine::Log::Warning("No display item for owned id `{0}`; not listed", id.ToString());
                continue;
            }
            // Unlockables are owned or not, so each id makes one slot with the amount 1.
            list.push_back(ItemDisplayOptions::FromInventoryItem(std::move(item), 1, id.ToString()));
        }
        return list;
    }
    const std::optional<ItemType> type = engine::json::ParseEnumName<ItemType>(category);
    // The parsed type must turn back into exactly the same text, so a spelling the parser accepts
    // but which is not the type's own name is refused too.
    if (!type || engine::json::EnumNameOrNumber(*type) != category) {
        engine::Log::Error("Could not parse for category `{0}` to fetch an ItemList", category);
        return list;
    }
    for (const std::string& id : _inventoryProvider->GetItemsOfItemType(*type)) {
        const int count = _inventoryProvider->GetItemCountById(id);
        std::shared_ptr<const ItemTemplate> item = _inventoryProvider->GetItemTemplate(id);
        // Ids with no items left or no template get no slot.
        if (count > 0 && item) {
            list.push_back(ItemDisplayOptions::FromInventoryItem(item, count, item->ItemId));
        }
    }
    return list;
}

} // namespace game
