#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <utility>

namespace game {

// Scene settings of the ad product's look; hands itself to the provider when injected.
class DiamondPreviewSettings : public engine::scene::Component {
public:
    // Authored.
    void SetDiamondsSprite(std::string sprite) { _diamondsSprite = std::move(sprite); }
    const std::string& DiamondsSprite() const { return _diamondsSprite; }

    void Inject(engine::di::Injector& injector) override;

private:
    std::string _diamondsSprite;
};

} // namespace game
