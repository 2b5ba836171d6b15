#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Currency/CurrencyType.h"
#include "game/Shop/ShopProductType.h"

#include <string>

namespace game {

// One product of the shop catalogue.
struct ShopItem {
    std::string ProductId;
    game::ShopProductType ShopProductType = game::ShopProductType::Cosmetics;
    // An item template id or a catalogue id.
    std::string ItemId;
    // How many of the item an Item product grants.
    int Amount = 0;
    int Price = 0;
    game::CurrencyType CurrencyType = game::CurrencyType::Coins;

    bool operator==(const ShopItem&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<ShopItem>(
            "ShopItem", Member("ProductId", &ShopItem::ProductId),
            Member("ShopProductType", &ShopItem::ShopProductType), Member("ItemId", &ShopItem::ItemId),
            Member("Amount", &ShopItem::Amount), Member("Price", &ShopItem::Price),
            Member("CurrencyType", &ShopItem::CurrencyType));
    }
};

} // namespace game
