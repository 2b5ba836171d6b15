/*
 * Turns a sound type into text through its EnumNames table.
 */
#include "game/Audio/SoundType.h"

namespace game {

std::string ToText(SoundType type) {
    return engine::json::EnumNameOrNumber(type);
}

} // namespace game
