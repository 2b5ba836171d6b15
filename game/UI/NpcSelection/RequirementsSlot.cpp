/*
 * Writes one price's text and icon into the parts given to SetParts, skipping a part that is
 * absent.
 */
#include "game/UI/NpcSelection/RequirementsSlot.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

void RequirementsSlot::SetParts(engine::ui::Label* text, engine::ui::Image* icon) {
    _text = text;
    _icon = icon;
}

void RequirementsSlot::Initialize(const std::string& text, const engine::ui::SpriteHandle& icon) {
    if (engine::ui::Label* label = _text.Get()) {
        label->SetText(text);
    }
    if (engine::ui::Image* image = _icon.Get()) {
        image->SetSprite(icon);
        // Set in both directions, so a picture hidden earlier returns when a later call brings an
        // icon.
        image->GetGameObject().SetActive(icon != nullptr);
    }
}

} // namespace game
