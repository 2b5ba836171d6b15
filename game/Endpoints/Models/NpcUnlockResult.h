/*
 * A one-flag JSON record.
 */
#pragma once

#include "engine/json/JsonRecord.h"

namespace game {

// The reply of "unlock-npc".
struct NpcUnlockResult {
    // Starts false, so a default record made for an unusable reply means not unlocked.
    bool UnlockSuccessful = false;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcUnlockResult>(
            "NpcUnlockResult", engine::json::Member("UnlockSuccessful", &NpcUnlockResult::UnlockSuccessful));
    }
};

} // namespace game
