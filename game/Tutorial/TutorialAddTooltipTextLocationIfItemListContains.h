#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Tutorial/TutorialTooltipLocationType.h"
#include "game/UI/ItemList/ItemListView.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class TutorialTooltipLocationCustom;

// Makes a run-time tooltip location for the slot of one shop item whenever an item list loads the
// authored category, and removes it when the list loads another one. Each load destroys the location made
// for the previous load before making a new one.
class TutorialAddTooltipTextLocationIfItemListContains final : public engine::scene::Component {
public:
    // The shop list's last known catalogue; none while it has not listed one.
    using CatalogueSource = std::function<std::shared_ptr<const ShopCatalogue>()>;

    std::string _category;
    std::string _itemId;
    TutorialTooltipLocationType _tooltipType = TutorialTooltipLocationType::None;

    // Authored.
    void SetShopListView(CatalogueSource lastKnownCatalogue) {
        _shopListView = std::move(lastKnownCatalogue);
    }
    void SetItemListView(ItemListView* itemListView);
    void SetTooltipParent(engine::scene::GameObject* parent) { _tooltipParent = parent; }
    void SetCursorParent(engine::scene::GameObject* parent) { _cursorParent = parent; }

    // The location made for the last load of the category, if it still lives.
    TutorialTooltipLocationCustom* CustomTooltip() const { return _customTooltip.Get(); }

    void OnDestroy() override;

private:
    void OnItemsLoaded(const ItemsLoadedArgs& args);
    void DestroyCustomTooltip();

    CatalogueSource _shopListView;
    engine::scene::Handle<ItemListView> _itemListView;
    engine::scene::Handle<engine::scene::GameObject> _tooltipParent;
    engine::scene::Handle<engine::scene::GameObject> _cursorParent;
    engine::scene::Handle<TutorialTooltipLocationCustom> _customTooltip;
    engine::Event<ItemsLoadedArgs, ItemListView>::ScopedConnection _itemsLoaded;
};

} // namespace game
