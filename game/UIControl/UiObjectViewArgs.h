#pragma once

#include "game/UIControl/UiElementType.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// What a root view is displayed with: its type and the page to open.
struct UiObjectViewArgs {
    explicit UiObjectViewArgs(game::UiElementType type) : UiElementType(type) {}
    UiObjectViewArgs(game::UiElementType type, std::optional<std::string> info)
        : UiElementType(type), ExtraInfo(std::move(info)) {}

    game::UiElementType UiElementType;
    // Read by the view's show handler: "Daily" or "Levels" for rewards; "Cosmetics", "Decorations",
    // "Diamonds" or an item type name for the shop. May be absent.
    std::optional<std::string> ExtraInfo;
};

} // namespace game
