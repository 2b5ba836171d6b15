/*
 * Puts the sprite of a given name on the bubble's image and reads the shown sprite's name back,
 * empty when image or sprite is absent.
 */
#include "game/UI/AiNpcChat/AiNpcChatGiftMessageView.h"

#include "game/UI/Helpers/SpriteNames.h"

namespace game {

void AiNpcChatGiftMessageView::Setup(const std::optional<std::string>& iconName) {
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->SetSprite(SpriteFromName(iconName.value_or("")));
    }
}

std::string AiNpcChatGiftMessageView::IconName() const {
    const engine::ui::Image* icon = _icon.Get();
    return icon && icon->GetSprite() ? icon->GetSprite()->Name : "";
}

} // namespace game
