/*
 * Paints a category tab as chosen or not through alpha and colour alone; no object is switched on
 * or off. The flag is stored first, so IsSelected answers even when the image or label is absent.
 */
#include "game/UI/NpcCustomization/CustomizationListCategoryButton.h"

namespace game {

void CustomizationListCategoryButton::SetParts(UnlockableCategory unlockableType, engine::ui::Button* button,
                                               engine::ui::Label* categoryText,
                                               engine::ui::Image* categorySelect) {
    _unlockableType = unlockableType;
    _button = button;
    _categoryText = categoryText;
    _categorySelect = categorySelect;
}

void CustomizationListCategoryButton::SetSelected(bool selected) {
    _selected = selected;
    if (engine::ui::Image* select = _categorySelect.Get()) {
        select->SetAlpha(selected ? 1.0f : 0.0f);
    }
    if (engine::ui::Label* text = _categoryText.Get()) {
        // The label's current alpha is carried into the new colour, so a faded text stays equally
        // faded.
        const float alpha = text->GetColor().a;
        text->SetColor(selected ? glm::vec4(1.0f, 1.0f, 1.0f, alpha) : glm::vec4(0.0f, 0.0f, 0.0f, alpha));
    }
}

} // namespace game
