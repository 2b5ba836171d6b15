/*
 * Binds the four enumerators to the text used for them in JSON; the names stand in a separate
 * table, so a new enumerator needs a row there as well.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The care actions; sent to the backend by name.
enum class NpcChecklistAction {
    Feed = 0,
    Exercise = 1,
    Pet = 2,
    Clean = 3,
};

} // namespace game

template <> struct engine::json::EnumNames<game::NpcChecklistAction> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::NpcChecklistAction>>({
        {game::NpcChecklistAction::Feed, "Feed"},
        {game::NpcChecklistAction::Exercise, "Exercise"},
        {game::NpcChecklistAction::Pet, "Pet"},
        {game::NpcChecklistAction::Clean, "Clean"},
    });
};
