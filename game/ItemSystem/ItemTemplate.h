#pragma once

#include "engine/json/JsonRecord.h"
#include "game/ItemSystem/IDisplayableItem.h"
#include "game/ItemSystem/ItemType.h"

#include <string>

namespace game {

// One kind of countable item (a gift, a food, a care item), as authored.
class ItemTemplate : public IDisplayableItem {
public:
    // The item's id; also its key in the counts.
    std::string ItemId;
    // Sprite handle.
    std::string ItemPreview;
    // Template of the item's 3D form.
    std::string ItemPrefab;
    std::string ItemName;
    std::string ItemDescription;
    game::ItemType ItemType = game::ItemType::Gift;

    std::string GetItemPreview() const override { return ItemPreview; }
    std::string GetItemName() const override { return ItemName; }
    std::string GetItemDescription() const override { return ItemDescription; }

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<ItemTemplate>("ItemTemplate", Member("ItemId", &ItemTemplate::ItemId),
                                                  Member("ItemPreview", &ItemTemplate::ItemPreview),
                                                  Member("ItemPrefab", &ItemTemplate::ItemPrefab),
                                                  Member("ItemName", &ItemTemplate::ItemName),
                                                  Member("ItemDescription", &ItemTemplate::ItemDescription),
                                                  Member("ItemType", &ItemTemplate::ItemType));
    }
};

} // namespace game
