#pragma once

#include "engine/async/Task.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/Inventory/IInventoryTemplateLoader.h"
#include "game/ItemSystem/ItemTemplate.h"
#include "game/ItemSystem/ItemType.h"
#include "game/UserData/InitDataProvider.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The item templates (indexed at launch) and the player's local item counts (replaced at every player-data
// fetch, then changed locally). No operation calls the backend and nothing is raised when counts change.
class InventoryProvider final : public IInitializeOnLaunch {
public:
    InventoryProvider(IInventoryTemplateLoader& templateLoader, InitDataProvider& initDataProvider);

    // Subscribes to the player-data fetches.
    void OnInjected();

    // Indexes the templates. A repeated id logs an error and keeps the first template.
    engine::Task<void> Initialize() override;

    using ItemTemplatesMap = std::map<std::string, std::shared_ptr<const ItemTemplate>>;

    // 0 for an id without a count.
    int GetItemCountById(const std::string& id) const;
    // The template's picture; nothing for an id without a template.
    std::optional<std::string> GetItemIconById(const std::string& id) const;
    // The template's name; "" for an id without a template.
    std::string GetItemNameById(const std::string& id) const;
    // Null for an id without a template.
    std::shared_ptr<const ItemTemplate> GetItemTemplate(const std::string& id) const;
    // The ids of the type, in template order (an id authored twice is listed twice); empty for a type
    // without templates.
    const std::vector<std::string>& GetItemsOfItemType(ItemType type) const;
    // Every template by id.
    const ItemTemplatesMap& GetAllItemTemplates() const { return _itemTemplatesMap; }

    // False for an empty id. Otherwise adds the amount (held within the range of int) and answers true.
    bool TryAddInventoryItemLocal(const std::string& id, int amount);
    // False for an empty id, an id without a count or a count below the amount; otherwise deducts it.
    bool TryDeductInventoryItemLocal(const std::string& id, int amount);
    // Sets the count as given (a developer tool's operation).
    void UpdateInventoryItem(const std::string& id, int newCount);

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);

    IInventoryTemplateLoader& _templateLoader;
    InitDataProvider& _initDataProvider;
    ItemTemplatesMap _itemTemplatesMap;
    std::map<ItemType, std::vector<std::string>> _itemTypeMap;
    std::map<std::string, int> _itemCounts;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
