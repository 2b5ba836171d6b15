#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "game/UI/ItemList/IItemListViewListProvider.h"
#include "game/UI/ItemList/ItemSelectedArgs.h"
#include "game/UI/ItemList/ItemsLoadedArgs.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class ItemListCategoryButton;
class ItemListSlot;
class TutorialEventsListener;

// A grid of items in category tabs over a data source. Each load replaces every slot; a load that a newer
// one replaced while its source worked is dropped (no slots, no event). A loading text pulses while the
// source works.
class ItemListView : public engine::scene::Component {
public:
    // Authored.
    void SetInventorySlotContent(engine::scene::GameObject* content) { _inventorySlotContent = content; }
    void SetItemListSlotPrefab(std::string templateName) { _itemListSlotPrefab = std::move(templateName); }
    void SetCategoryButtons(const std::vector<ItemListCategoryButton*>& buttons);
    void SetLoadingScreen(engine::ui::Label* label) { _loadingScreen = label; }

    void SetupItemListViewProvider(IItemListViewListProvider* provider) { _provider = provider; }
    void InitializeForCategory(std::string category) { _currentCategory = std::move(category); }
    // Shows CurrentCategory anew; nothing without a source.
    void InitializeView();
    // Nothing when the category is already shown.
    void SwitchDisplayedCategory(const std::string& newCategory);

    const std::string& CurrentCategory() const { return _currentCategory; }
    bool HasItems() const { return !_slots.empty(); }
    // The slots of the last finished load, in order.
    std::vector<ItemListSlot*> Slots() const;

    engine::Event<ItemSelectedArgs, ItemListView>& ItemSelectedEvent() { return _itemSelectedEvent; }
    engine::Event<ItemsLoadedArgs, ItemListView>& ItemsLoadedEvent() { return _itemsLoadedEvent; }

    // Called by a slot when tapped: raises ItemSelectedEvent, then moves the selection to the slot.
    void ItemSelected(const std::string& itemReferenceId, ItemListSlot& slot);

    // The loading text at a game clock: "Loading" and three dots whose alphas follow a triangle wave from
    // 0.2 to 1 and back every 0.6 s, each dot 0.1 s behind the one before.
    static std::string LoadingText(double gameClock);
    // Alpha times 255, to the nearest (halves to even), clamped, as two upper-case hexadecimal digits.
    static std::string AlphaHex(double alpha);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void RefreshTabs();
    engine::Task<void> LoadCategory(std::string category);
    void DestroySlots();
    void ShowLoading();
    void HideLoading();
    engine::Task<void> AnimateLoading(engine::CancellationToken token);

    engine::scene::Handle<engine::scene::GameObject> _inventorySlotContent;
    std::string _itemListSlotPrefab;
    std::vector<engine::scene::Handle<ItemListCategoryButton>> _categoryButtons;
    engine::scene::Handle<engine::ui::Label> _loadingScreen;

    TutorialEventsListener* _tutorialEventsListener = nullptr;
    IItemListViewListProvider* _provider = nullptr;
    std::string _currentCategory;
    std::vector<engine::scene::Handle<ItemListSlot>> _slots;
    engine::scene::Handle<ItemListSlot> _selectedSlot;
    std::unique_ptr<engine::CancellationTokenSource> _load;
    std::unique_ptr<engine::CancellationTokenSource> _loadingAnimation;
    bool _loadingVisible = false;

    engine::Event<ItemSelectedArgs, ItemListView> _itemSelectedEvent;
    engine::Event<ItemsLoadedArgs, ItemListView> _itemsLoadedEvent;
};

} // namespace game
