#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/UnlockableSystem/UnlockableCategory.h"

namespace game {

// One tab of the outfit screen: a clothing category.
class CustomizationListCategoryButton : public engine::scene::Component {
public:
    // Authored.
    void SetParts(UnlockableCategory unlockableType, engine::ui::Button* button,
                  engine::ui::Label* categoryText, engine::ui::Image* categorySelect);

    UnlockableCategory GetUnlockableType() const { return _unlockableType; }
    engine::ui::Button* GetButton() const { return _button.Get(); }

    // Selected: the selection image fully opaque and the text white; otherwise the image fully
    // transparent and the text black.
    void SetSelected(bool selected);
    bool IsSelected() const { return _selected; }

private:
    UnlockableCategory _unlockableType = UnlockableCategory::None;
    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<engine::ui::Label> _categoryText;
    engine::scene::Handle<engine::ui::Image> _categorySelect;
    bool _selected = false;
};

} // namespace game
