/*
 * Describes the top part of an outfit as plain data: a material name, a cut, a sleeve length and a
 * turtleneck flag, together with the record that maps them to JSON.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "game/UnlockableSystem/Unlockables/SleeveType.h"
#include "game/UnlockableSystem/Unlockables/TopType.h"
#include "game/Utils/SerializableVector2.h"

#include <string>

namespace game {

// How an outfit top dresses the companion model.
struct NpcTopDetails {
    std::string Material;
    // Authored with the piece; not read at run time.
    SerializableVector2 MaterialOffset;
    // Written with its namespace because the member takes the type's own name and hides it inside
    // the struct.
    game::TopType TopType = game::TopType::None;
    game::SleeveType SleeveType = game::SleeveType::None;
    bool UseTurtleNeck = false;

    static constexpr auto JsonRecord() {
        // Pairs each JSON key with a member pointer, so renaming a C++ member need not change the
        // key used in the data.
        return engine::json::Record<NpcTopDetails>(
            "NpcTopDetails", engine::json::Member("Material", &NpcTopDetails::Material),
            engine::json::Member("MaterialOffset", &NpcTopDetails::MaterialOffset),
            engine::json::Member("TopType", &NpcTopDetails::TopType),
            engine::json::Member("SleeveType", &NpcTopDetails::SleeveType),
            engine::json::Member("UseTurtleNeck", &NpcTopDetails::UseTurtleNeck));
    }
};

} // namespace game
