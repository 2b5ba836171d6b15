/*
 * Copies a trait asset's icon, text and gradient into whichever of the authored UI parts exist. A
 * missing part is skipped without keeping the others from being filled. The view stores nothing of
 * the asset in its own fields, so showing another trait, or a changed one, takes a new
 * SetForAttribute call.
 */
#include "game/UI/NpcSelection/NpcAttributeView.h"

#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/UI/Helpers/SpriteNames.h"

#include <vector>

namespace game {

void NpcAttributeView::SetParts(engine::ui::Image* attributeIcon,
                                engine::ui::GradientEffect* backgroundGradient,
                                engine::ui::Label* attributeText) {
    _attributeIcon = attributeIcon;
    _backgroundGradient = backgroundGradient;
    _attributeText = attributeText;
}

void NpcAttributeView::SetForAttribute(const NpcAttributeInfoScriptableObject& attribute) {
    if (engine::ui::Image* icon = _attributeIcon.Get()) {
        icon->SetSprite(SpriteFromName(attribute.AttributeIcon));
    }
    if (engine::ui::Label* text = _attributeText.Get()) {
        text->SetText(attribute.AttributeName);
    }
    if (engine::ui::GradientEffect* background = _backgroundGradient.Get()) {
        std::vector<engine::ui::GradientColorKey> colorKeys;
        for (const auto& key : attribute.AttributeBackgroundGradient.ColorKeys) {
            // Only r, g and b are taken, since opacity has its own list of keys below; the two
            // lists may differ in length and times.
            colorKeys.push_back({{key.Color.r, key.Color.g, key.Color.b}, key.Time});
        }
        std::vector<engine::ui::GradientAlphaKey> alphaKeys;
        for (const auto& key : attribute.AttributeBackgroundGradient.AlphaKeys) {
            alphaKeys.push_back({key.Alpha, key.Time});
        }
        background->SetGradient(engine::ui::Gradient(std::move(colorKeys), std::move(alphaKeys)));
    }
}

} // namespace game
