#pragma once

#include "engine/ui/Sprite.h"

#include <string>

namespace game {

// The sprite a named handle stands for (no sprite for an empty name). Sizes come from the images' own
// rectangles.
inline engine::ui::SpriteHandle SpriteFromName(const std::string& name) {
    return name.empty() ? nullptr : engine::ui::MakeSprite(name, glm::vec2(0.0f));
}

} // namespace game
