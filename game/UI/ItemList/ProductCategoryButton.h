#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "game/ItemSystem/ItemType.h"
#include "game/Shop/ShopProductType.h"
#include "game/UI/ItemList/ItemListCategoryButton.h"

#include <string>

namespace game {

// A tab by product kind (and item type for the items tab) whose indicator shows it selected: what the
// shop's and the inventory's tabs share.
class ProductCategoryButton : public ItemListCategoryButton {
public:
    // Authored.
    void SetShopProductType(ShopProductType type) { _shopProductType = type; }
    void SetItemType(game::ItemType type) { _itemType = type; }
    void SetCategorySelect(engine::ui::Image* image) { _categorySelect = image; }

    std::string ItemCategory() const override { return CategoryName(_shopProductType, _itemType); }
    void SetSelected() override { SetIndicatorAlpha(_categorySelect.Get(), 1.0f); }
    void SetDeselected() override { SetIndicatorAlpha(_categorySelect.Get(), 0.0f); }

private:
    ShopProductType _shopProductType = ShopProductType::Item;
    game::ItemType _itemType = game::ItemType::Gift;
    engine::scene::Handle<engine::ui::Image> _categorySelect;
};

} // namespace game
