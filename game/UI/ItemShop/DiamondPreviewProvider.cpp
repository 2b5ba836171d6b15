/*
 * Gives the same diamond sprite for any product id, since the id is ignored and only the settings
 * count.
 */
#include "game/UI/ItemShop/DiamondPreviewProvider.h"

namespace game {

std::optional<std::string>
DiamondPreviewProvider::GetDiamondSpriteForProduct(const std::string& /*itemId*/) const {
    const DiamondPreviewSettings* settings = _settings.Get();
    if (!settings) {
        return std::nullopt;
    }
    return settings->DiamondsSprite();
}

} // namespace game
