/*
 * Lets item templates be fetched asynchronously as shared, read-only objects; InventoryProvider
 * awaits the list and indexes it.
 */
#pragma once

#include "engine/async/Task.h"
#include "game/ItemSystem/ItemTemplate.h"

#include <memory>
#include <vector>

namespace game {

using ItemTemplateList = std::vector<std::shared_ptr<const ItemTemplate>>;

// The authored item templates.
class IInventoryTemplateLoader {
public:
    virtual ~IInventoryTemplateLoader() = default;
    virtual engine::Task<ItemTemplateList> GetItemsList() = 0;
};

} // namespace game
