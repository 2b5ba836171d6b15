#pragma once

#include "game/ItemSystem/ItemType.h"
#include "game/Shop/ShopProductType.h"
#include "scene/UI/UiBuilders.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::scene {
class GameObject;
class TemplateRegistry;
} // namespace engine::scene

namespace game {
class ItemListView;
}

namespace scene {

inline constexpr const char* ItemListSlotTemplateName = "ItemListSlot";

// A tab of an item grid: its product kind, its item type (for the items tab) and its caption.
struct ItemListTab {
    game::ShopProductType ProductType = game::ShopProductType::Item;
    game::ItemType ItemType = game::ItemType::Gift;
    std::string Caption;
};

// Once per registry; later calls do nothing.
void RegisterItemListTemplates(engine::scene::TemplateRegistry& registry);

// Whose tabs an item grid has.
enum class ItemListTabKind { Inventory, Shop };

// An item grid under `parent`: a row of tabs ("Tabs/<Caption>"), the slots' parent ("Grid/Content") and
// the loading text ("Loading", hidden).
game::ItemListView& BuildItemListView(engine::scene::GameObject& parent, std::string name,
                                      const RectPlacement& placement, const std::vector<ItemListTab>& tabs,
                                      ItemListTabKind tabKind);
// With inventory tabs.
game::ItemListView& BuildItemListView(engine::scene::GameObject& parent, std::string name,
                                      const RectPlacement& placement, const std::vector<ItemListTab>& tabs);

} // namespace scene
