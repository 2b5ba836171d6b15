#pragma once

#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"

#include <string>
#include <vector>

namespace game {

// The base of the outfit kinds.
class ExclusiveUnlockableBase : public UnlockableBase {
public:
    // The companions that may wear the item; empty means every companion may.
    std::vector<std::string> NpcIdAvailableList;

    static constexpr auto JsonRecord() {
        return engine::json::Record<ExclusiveUnlockableBase>(
            "ExclusiveUnlockableBase", UnlockableBase::JsonRecord(),
            engine::json::Member("NpcIdAvailableList", &ExclusiveUnlockableBase::NpcIdAvailableList));
    }
};

} // namespace game
