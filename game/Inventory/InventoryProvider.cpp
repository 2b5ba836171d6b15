/*
 * Answers item queries from two indexes built by Initialize, templates by id and ids by type, and
 * keeps the item counts in a separate map. Each player-data fetch rebuilds the counts, keeping
 * only ids that have an indexed template, so Initialize has to finish before a fetch for its
 * counts to be kept. Local additions and deductions are lost at the next fetch.
 */
#include "game/Inventory/InventoryProvider.h"

#include "engine/log/Log.h"
#include "game/Utils/SaturatingMath.h"

namespace game {

InventoryProvider::InventoryProvider(IInventoryTemplateLoader& templateLoader,
                                     InitDataProvider& initDataProvider)
    : _templateLoader(templateLoader), _initDataProvider(initDataProvider) {}

void InventoryProvider::OnInjected() {
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &InventoryProvider::OnInitDataFetched);
}

engine::Task<void> InventoryProvider::Initialize() {
    // Emptied before the wait, so lookups find no templates until the list has arrived.
    _itemTemplatesMap.clear();
    _itemTypeMap.clear();
    const ItemTemplateList templates = co_await _templateLoader.GetItemsList();
    for (const auto& itemTemplate : templates) {
        if (!itemTemplate) {
            continue;
        }
        _itemTypeMap[itemTemplate->ItemType].push_back(itemTemplate->ItemId);
        if (_itemTemplatesMap.contains(itemTemplate->ItemId)) {
            engine::Log::Error("ItemTemplatesMap already contains an item with Id `{0}`", itemTemplate->ItemId);
            continue;
        }
        _itemTemplatesMap.emplace(itemTemplate->ItemId, itemTemplate);
    }
}

int InventoryProvider::GetItemCountById(const std::string& id) const {
    const auto found = _itemCounts.find(id);
    return found == _itemCounts.end() ? 0 : found->second;
}

std::optional<std::string> InventoryProvider::GetItemIconById(const std::string& id) const {
    const auto itemTemplate = GetItemTemplate(id);
    return itemTemplate ? std::optional<std::string>(itemTemplate->ItemPreview) : std::nullopt;
}

std::string InventoryProvider::GetItemNameById(const std::string& id) const {
    const auto itemTemplate = GetItemTemplate(id);
    return itemTemplate ? itemTemplate->ItemName : std::string();
}

std::shared_ptr<const ItemTemplate> InventoryProvider::GetItemTemplate(const std::string& id) const {
    const auto found = _itemTemplatesMap.find(id);
    return found == _itemTemplatesMap.end() ? nullptr : found->second;
}

const std::vector<std::string>& InventoryProvider::GetItemsOfItemType(ItemType type) const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::vector<std::string> none;
    const auto found = _itemTypeMap.find(type);
    return found == _itemTypeMap.end() ? none : found->second;
}

bool InventoryProvider::TryAddInventoryItemLocal(const std::string& id, int amount) {
    if (id.empty()) {
        return false;
    }
    // An id without a count starts at 0 here, so adding 2 gives 2. Unlike a fetch, this does not
    // require a template.
    int& count = _itemCounts[id];
    count = SaturatingAdd(count, amount);
    return true;
}

bool InventoryProvider::TryDeductInventoryItemLocal(const std::string& id, int amount) {
    if (id.empty()) {
        return false;
    }
    const auto found = _itemCounts.find(id);
    // With a count of 3, deducting 5 fails and leaves 3, while deducting 3 succeeds and keeps the
    // entry at 0.
    if (found == _itemCounts.end() || found->second < amount) {
        return false;
    }
    found->second = SaturatingSubtract(found->second, amount);
    return true;
}

void InventoryProvider::UpdateInventoryItem(const std::string& id, int newCount) {
    _itemCounts[id] = newCount;
}

void InventoryProvider::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    // Cleared before the check, so a fetch without inventory data leaves every count at 0.
    _itemCounts.clear();
    const auto& initData = args.InitData();
    if (!initData || !initData->InventoryData) {
        return;
    }
    for (const auto& [id, count] : initData->InventoryData->ItemCounts) {
        if (_itemTemplatesMap.contains(id)) {
            _itemCounts.emplace(id, count);
        }
    }
}

} // namespace game
