#pragma once

#include "engine/json/JsonRecord.h"
#include "game/NpcInfo/NpcDataUnsafe.h"

#include <map>
#include <optional>
#include <string>

namespace game {

// The saved companion record set: companion id -> record, and the last confirmed companion. Posted whole to
// the backend on every change.
struct NpcDataCollectionOld {
    std::map<std::string, NpcDataUnsafe> Collection;
    // Null or "" when no companion was confirmed.
    std::optional<std::string> SelectedNpcId;

    bool operator==(const NpcDataCollectionOld&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcDataCollectionOld>(
            "NpcDataCollectionOld", Member("Collection", &NpcDataCollectionOld::Collection),
            Member("SelectedNpcId", &NpcDataCollectionOld::SelectedNpcId));
    }
};

} // namespace game
