#pragma once

#include "game/UIControl/UiObjectTemplate.h"

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* InventoryViewTemplateName = "InventoryView";

// The inventory's root view (type Inventory, with the top bar and the balances): the item grid "Items"
// with the tabs "Cosmetics", "Decorations", "Gift", "Food" and "Care", fed by the inventory list (first
// page "Cosmetics"), the empty state "EmptyState" and the shop offer "ShopRedirect" (its button
// "ShopButton" opens the shop's "Gift" page). Also the grid's slot template.
void RegisterInventoryTemplates(engine::scene::TemplateRegistry& registry);
game::UiObjectTemplate InventoryUiObjectTemplate();

} // namespace scene
