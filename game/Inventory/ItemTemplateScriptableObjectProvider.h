#pragma once

#include "engine/scene/Component.h"
#include "game/Inventory/IInventoryTemplateLoader.h"

#include <utility>

namespace game {

// Scene component holding the authored item templates; answers them at once, unchanged.
class ItemTemplateScriptableObjectProvider : public engine::scene::Component, public IInventoryTemplateLoader {
public:
    void SetItemTemplates(ItemTemplateList itemTemplates) { _itemTemplates = std::move(itemTemplates); }

    engine::Task<ItemTemplateList> GetItemsList() override;

private:
    ItemTemplateList _itemTemplates;
};

} // namespace game
