#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/ItemList/ItemDisplayOptions.h"

#include <string>

namespace game {

class ItemListView;

// One cell of an item grid: the picture, the price or amount, the owned and coin marks; a tap reports
// the slot's reference id to its view.
class ItemListSlot : public engine::scene::Component {
public:
    // Authored; the name label, the selected overlay and the layout object are optional.
    void SetItemButton(engine::ui::Button* button) { _itemButton = button; }
    void SetItemImage(engine::ui::Image* image) { _itemImage = image; }
    void SetCoinPreviewImage(engine::scene::GameObject* object) { _coinPreviewImage = object; }
    void SetAlreadyOwnedImage(engine::scene::GameObject* object) { _alreadyOwnedImage = object; }
    void SetNumberText(engine::ui::Label* label) { _numberText = label; }
    void SetItemText(engine::ui::Label* label) { _itemText = label; }
    void SetSelectedOverlay(engine::scene::GameObject* object) { _selectedOverlay = object; }
    void SetForceRefreshLayout(engine::ui::RectTransform* layout) { _forceRefreshLayout = layout; }

    const std::string& ItemReferenceId() const { return _itemReferenceId; }

    void Setup(const ItemDisplayOptions& options, ItemListView& view);
    void SetSelectedView(bool selected);
    // What a tap does.
    void SelectItem();
    void UpdateLocalAmount(int amount);

    void Start() override;

private:
    engine::scene::Handle<engine::ui::Button> _itemButton;
    engine::scene::Handle<engine::ui::Image> _itemImage;
    engine::scene::Handle<engine::scene::GameObject> _coinPreviewImage;
    engine::scene::Handle<engine::scene::GameObject> _alreadyOwnedImage;
    engine::scene::Handle<engine::ui::Label> _numberText;
    engine::scene::Handle<engine::ui::Label> _itemText;
    engine::scene::Handle<engine::scene::GameObject> _selectedOverlay;
    engine::scene::Handle<engine::ui::RectTransform> _forceRefreshLayout;

    engine::scene::Handle<ItemListView> _view;
    std::string _itemReferenceId;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
