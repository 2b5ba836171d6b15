/*
 * Defines the kinds of activity and their names for JSON; a new kind needs an entry in Values as
 * well.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

enum class ActivityType {
    None = 0,
    Chat = 1,
};

} // namespace game

template <> struct engine::json::EnumNames<game::ActivityType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::ActivityType>>({
        {game::ActivityType::None, "None"},
        {game::ActivityType::Chat, "Chat"},
    });
};
