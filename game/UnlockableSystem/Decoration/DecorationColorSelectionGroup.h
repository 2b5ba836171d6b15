#pragma once

#include "engine/json/JsonRecord.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <vector>

namespace game {

// The colours of one group, which decorations refer to.
struct DecorationColorSelectionGroup {
    std::vector<UnlockableId> ColorSelections;

    static constexpr auto JsonRecord() {
        return engine::json::Record<DecorationColorSelectionGroup>(
            "DecorationColorSelectionGroup",
            engine::json::Member("ColorSelections", &DecorationColorSelectionGroup::ColorSelections));
    }
};

} // namespace game
