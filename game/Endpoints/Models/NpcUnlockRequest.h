/*
 * Holds the two ids of an unlock request and their JSON names.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

namespace game {

// The body of "unlock-npc".
struct NpcUnlockRequest {
    // NpcUnlockEndpoint fills these by position, so reordering them would silently swap the ids.
    std::string ProductId;
    std::string UnlockableId;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcUnlockRequest>(
            "NpcUnlockRequest", Member("ProductId", &NpcUnlockRequest::ProductId),
            Member("UnlockableId", &NpcUnlockRequest::UnlockableId));
    }
};

} // namespace game
