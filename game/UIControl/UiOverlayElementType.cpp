/*
 * Turns an overlay type into text through its name table.
 */
#include "game/UIControl/UiOverlayElementType.h"

namespace game {

std::string ToText(UiOverlayElementType type) {
    return engine::json::EnumNameOrNumber(type);
}

} // namespace game
