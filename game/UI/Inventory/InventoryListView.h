#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/UI/ItemList/IItemListViewListProvider.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class InventoryProvider;
class ItemListView;
class UnlockableDisplayableItemProvider;
class UnlockedIdsProvider;

// The source of an item grid over what the player holds: the owned outfit pieces ("Cosmetics"), the
// owned decorations and colours ("Decorations") and the counted items of an item type (by its name), each
// slot with its count. The list is rebuilt each time the view is shown.
class InventoryListView : public engine::scene::Component, public IItemListViewListProvider {
public:
    static constexpr const char* CosmeticsCategoryName = "Cosmetics";
    static constexpr const char* DecorationsCategoryName = "Decorations";

    // Authored; the empty state is optional.
    void SetItemListView(ItemListView* view);
    void SetDefaultPage(std::string page) { _defaultPage = std::move(page); }
    void SetEmptyState(engine::scene::GameObject* object) { _emptyState = object; }

    void SwitchCategory(const std::string& newCategory) override;
    engine::Task<std::vector<ItemDisplayOptions>>
    GetItemList(std::string category, engine::CancellationToken cancellation) override;
    std::vector<ItemDisplayOptions> BuildItemList(const std::string& category) const;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    engine::scene::Handle<ItemListView> _itemListView;
    std::string _defaultPage;
    engine::scene::Handle<engine::scene::GameObject> _emptyState;

    InventoryProvider* _inventoryProvider = nullptr;
    UnlockedIdsProvider* _unlockedIdsProvider = nullptr;
    UnlockableDisplayableItemProvider* _displayableItemProvider = nullptr;
};

} // namespace game
