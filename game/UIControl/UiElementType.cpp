/*
 * Turns a root view type into text through the name table beside the enum.
 */
#include "game/UIControl/UiElementType.h"

namespace game {

std::string ToText(UiElementType type) {
    return engine::json::EnumNameOrNumber(type);
}

} // namespace game
