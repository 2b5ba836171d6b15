#pragma once

#include "game/NpcInfo/Checklist/NpcChecklistAction.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// One care action: what to do, and the food item of a feed (absent otherwise).
class NpcCheckListArgs {
public:
    NpcCheckListArgs(NpcChecklistAction action, std::optional<std::string> itemId = std::nullopt)
        : _action(action), _itemId(std::move(itemId)) {}

    NpcChecklistAction Action() const { return _action; }
    const std::optional<std::string>& ItemId() const { return _itemId; }

private:
    NpcChecklistAction _action;
    std::optional<std::string> _itemId;
};

} // namespace game
