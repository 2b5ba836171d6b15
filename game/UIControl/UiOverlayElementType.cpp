#include "game/UIControl/UiOverlayElementType.h"

#include "engine/text/Format.h"

namespace game {

std::string ToText(UiOverlayElementType type) {
    if (auto name = engine::json::EnumName(type)) {
        return std::string(*name);
    }
    return engine::ToText(static_cast<long long>(type));
}

} // namespace game
