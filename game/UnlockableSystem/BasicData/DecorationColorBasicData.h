#pragma once

#include "game/UnlockableSystem/BasicData/UnlockableBasicData.h"
#include "game/Utils/SerializableColor.h"

namespace game {

// A decoration colour as a catalogue item.
struct DecorationColorBasicData : UnlockableBasicData {
    // The colour shown for it in lists.
    SerializableColor PreviewColor;

    static constexpr auto JsonRecord() {
        return engine::json::Record<DecorationColorBasicData>(
            "DecorationColorBasicData", UnlockableBasicData::JsonRecord(),
            engine::json::Member("PreviewColor", &DecorationColorBasicData::PreviewColor));
    }
};

} // namespace game
