#pragma once

#include "game/UIControl/UiCanvasType.h"
#include "game/UIControl/UiElementType.h"

#include <string>

namespace game {

// A root view template as the scene lists it: the registered template's name and the values of the
// UiObjectView on its root that are needed before it is built.
struct UiObjectTemplate {
    std::string TemplateName;
    game::UiElementType UiElementType = game::UiElementType::None;
    game::UiCanvasType UiCanvasType = game::UiCanvasType::Default;
};

} // namespace game
