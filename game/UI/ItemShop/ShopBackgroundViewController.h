#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/UI/ItemShop/ShopListView.h"

namespace game {

// The shop's background: shown, except while an outfit piece is open (its 3D preview shows the room).
class ShopBackgroundViewController : public engine::scene::Component {
public:
    // Authored.
    void SetShopListView(ShopListView* view) { _shopListView = view; }
    void SetBackground(engine::scene::GameObject* background) { _background = background; }

    void OnInjected() override;

private:
    engine::scene::Handle<ShopListView> _shopListView;
    engine::scene::Handle<engine::scene::GameObject> _background;
    ShopListView::ShownEvent::ScopedConnection _itemShown;
};

} // namespace game
