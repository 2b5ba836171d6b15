#pragma once

#include "game/UnlockableSystem/BasicData/UnlockableBasicData.h"
#include "game/UnlockableSystem/Decoration/DecorationCategory.h"

#include <string>
#include <vector>

namespace game {

// A decoration object as a catalogue item.
struct DecorationBasicData : UnlockableBasicData {
    game::DecorationCategory DecorationCategory = game::DecorationCategory::Chair;
    // The colours that may be applied to it, in the order of its colour group; empty without a group.
    std::vector<std::string> ColorSelectionIds;
    // The colour it wears by default (may be empty).
    std::string DefaultColorId;

    static constexpr auto JsonRecord() {
        return engine::json::Record<DecorationBasicData>(
            "DecorationBasicData", UnlockableBasicData::JsonRecord(),
            engine::json::Member("DecorationCategory", &DecorationBasicData::DecorationCategory),
            engine::json::Member("ColorSelectionIds", &DecorationBasicData::ColorSelectionIds),
            engine::json::Member("DefaultColorId", &DecorationBasicData::DefaultColorId));
    }
};

} // namespace game
