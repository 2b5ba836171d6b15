#include "game/UIControl/UiElementType.h"

#include "engine/text/Format.h"

namespace game {

std::string ToText(UiElementType type) {
    if (auto name = engine::json::EnumName(type)) {
        return std::string(*name);
    }
    return engine::ToText(static_cast<long long>(type));
}

} // namespace game
