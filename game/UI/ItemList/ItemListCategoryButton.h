#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ItemSystem/ItemType.h"
#include "game/Shop/ShopProductType.h"

#include <string>

namespace game {

class ItemListView;

// A category tab of an item grid.
class ItemListCategoryButton : public engine::scene::Component {
public:
    // Authored.
    void SetButton(engine::ui::Button* button) { _button = button; }

    virtual std::string ItemCategory() const = 0;
    // A click shows the tab's category on the view.
    virtual void InitializeButton(ItemListView& view);
    virtual void SetSelected() = 0;
    virtual void SetDeselected() = 0;

    // "Cosmetics", "Decorations" and "Diamonds" for those kinds of tab, the item type's name for items.
    static std::string CategoryName(ShopProductType tabKind, ItemType itemType);

protected:
    // The indicator's alpha, its colour kept.
    static void SetIndicatorAlpha(engine::ui::Image* indicator, float alpha);

    engine::scene::Handle<engine::ui::Button> _button;

private:
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
