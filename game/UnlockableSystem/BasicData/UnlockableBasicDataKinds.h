/*
 * Ties each "$type" string to the C++ record it creates, so that an entry read through a base
 * pointer can become a companion, decoration or colour record with its extra fields.
 */
#pragma once

// The closed list of basic-data kinds that a "$type" tag may name in the baked catalogue.

#include "engine/json/JsonCodec.h"
#include "game/UnlockableSystem/BasicData/DecorationBasicData.h"
#include "game/UnlockableSystem/BasicData/DecorationColorBasicData.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"
#include "game/UnlockableSystem/BasicData/UnlockableBasicData.h"

// This specialisation must be seen before the codec first uses the table for this base;
// UnlockableBasicDataWithAddress.h therefore includes this header.
template <> struct engine::json::PolymorphicTypes<game::UnlockableBasicData> {
    static constexpr auto Table = Subtypes<game::UnlockableBasicData>(
        "UnlockableBasicData",
        Subtype<game::UnlockableBasicData>("Orvells.UnlockableSystem.BasicData.UnlockableBasicData, Orvells"),
        Subtype<game::NpcBasicData>("Orvells.UnlockableSystem.BasicData.NpcBasicData, Orvells"),
        Subtype<game::DecorationBasicData>("Orvells.UnlockableSystem.BasicData.DecorationBasicData, Orvells"),
        Subtype<game::DecorationColorBasicData>(
            "Orvells.UnlockableSystem.BasicData.DecorationColorBasicData, Orvells"));
};
