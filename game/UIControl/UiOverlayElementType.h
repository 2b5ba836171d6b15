#pragma once

#include "engine/json/EnumNames.h"

#include <array>
#include <string>

namespace game {

// The overlays that accompany the root views that list them.
enum class UiOverlayElementType {
    StateHeader = 0,
    TopButtons = 1,
    Currency = 2,
    NewCharacter = 3,
};

// The enumerator's name, or its number when it has none.
std::string ToText(UiOverlayElementType type);

} // namespace game

template <> struct engine::json::EnumNames<game::UiOverlayElementType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::UiOverlayElementType>>({
        {game::UiOverlayElementType::StateHeader, "StateHeader"},
        {game::UiOverlayElementType::TopButtons, "TopButtons"},
        {game::UiOverlayElementType::Currency, "Currency"},
        {game::UiOverlayElementType::NewCharacter, "NewCharacter"},
    });
};
