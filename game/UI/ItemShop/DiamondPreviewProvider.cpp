#include "game/UI/ItemShop/DiamondPreviewProvider.h"

#include "game/UI/ItemShop/DiamondPreviewSettings.h"

namespace game {

std::optional<std::string>
DiamondPreviewProvider::GetDiamondSpriteForProduct(const std::string& /*itemId*/) const {
    if (!_settings) {
        return std::nullopt;
    }
    return _settings->DiamondsSprite();
}

} // namespace game
