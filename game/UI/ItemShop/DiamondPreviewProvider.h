#pragma once

#include "engine/scene/Handle.h"
#include "game/UI/ItemShop/DiamondPreviewSettings.h"

#include <optional>
#include <string>

namespace game {

// The diamond picture of an ad product, from the scene's settings (none until they are handed over, or
// once they are gone).
class DiamondPreviewProvider {
public:
    void SetSettings(DiamondPreviewSettings* settings) { _settings = settings; }
    std::optional<std::string> GetDiamondSpriteForProduct(const std::string& itemId) const;

private:
    engine::scene::Handle<DiamondPreviewSettings> _settings;
};

} // namespace game
