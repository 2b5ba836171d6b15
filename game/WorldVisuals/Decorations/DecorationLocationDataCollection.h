/*
 * Holds the slots' choices as one value that can be compared and described for JSON, with a single
 * "Decorations" member.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "game/WorldVisuals/Decorations/DecorationLocationData.h"

#include <map>
#include <string>

namespace game {

// The room's decoration choices: slot id -> choice.
struct DecorationLocationDataCollection {
    std::map<std::string, DecorationLocationData> Decorations;

    // Equal when both maps have the same slot ids with equal choices.
    bool operator==(const DecorationLocationDataCollection&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<DecorationLocationDataCollection>(
            "DecorationLocationDataCollection",
            engine::json::Member("Decorations", &DecorationLocationDataCollection::Decorations));
    }
};

} // namespace game
