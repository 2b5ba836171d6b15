/*
 * Lists the sceneries and maps each to its name for JSON; a new enumerator needs an entry in the
 * name table and a case in SceneryInWorld's template choice.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The room's sceneries.
enum class SceneryType {
    // Stands for an empty queue in SceneryLoader and has no template.
    None = 0,
    Default = 1,
    Kitchen = 2,
    Bathroom = 3,
};

} // namespace game

template <> struct engine::json::EnumNames<game::SceneryType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::SceneryType>>({
        {game::SceneryType::None, "None"},
        {game::SceneryType::Default, "Default"},
        {game::SceneryType::Kitchen, "Kitchen"},
        {game::SceneryType::Bathroom, "Bathroom"},
    });
};
