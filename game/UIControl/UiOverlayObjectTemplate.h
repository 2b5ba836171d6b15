#pragma once

#include "game/UIControl/UiOverlayElementType.h"

#include <string>

namespace game {

// An overlay template as the scene lists it: the registered template's name and the overlay type of
// the UiOverlayObjectView on its root.
struct UiOverlayObjectTemplate {
    std::string TemplateName;
    game::UiOverlayElementType UiOverlayElementType = game::UiOverlayElementType::StateHeader;
};

} // namespace game
