#pragma once

#include <optional>
#include <string>

namespace game {

class DiamondPreviewSettings;

// The diamond picture of an ad product, from the scene's settings (none until they are handed over).
class DiamondPreviewProvider {
public:
    void SetSettings(DiamondPreviewSettings* settings) { _settings = settings; }
    std::optional<std::string> GetDiamondSpriteForProduct(const std::string& itemId) const;

private:
    DiamondPreviewSettings* _settings = nullptr;
};

} // namespace game
