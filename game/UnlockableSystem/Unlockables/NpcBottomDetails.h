#pragma once

#include "engine/json/JsonRecord.h"
#include "game/UnlockableSystem/Unlockables/BottomType.h"
#include "game/Utils/SerializableVector2.h"

#include <string>

namespace game {

// How an outfit bottom dresses the companion model.
struct NpcBottomDetails {
    std::string Material;
    // Authored with the piece; not read at run time.
    SerializableVector2 MaterialOffset;
    game::BottomType BottomType = game::BottomType::Pants;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcBottomDetails>(
            "NpcBottomDetails", engine::json::Member("Material", &NpcBottomDetails::Material),
            engine::json::Member("MaterialOffset", &NpcBottomDetails::MaterialOffset),
            engine::json::Member("BottomType", &NpcBottomDetails::BottomType));
    }
};

} // namespace game
