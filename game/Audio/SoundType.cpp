#include "game/Audio/SoundType.h"

#include "engine/text/Format.h"

namespace game {

std::string ToText(SoundType type) {
    if (auto name = engine::json::EnumName(type)) {
        return std::string(*name);
    }
    return engine::ToText(static_cast<long long>(type));
}

} // namespace game
