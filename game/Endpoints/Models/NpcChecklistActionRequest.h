#pragma once

#include "engine/json/JsonRecord.h"

#include <optional>
#include <string>

namespace game {

// The body of "npc-checklist-action-v5".
struct NpcChecklistActionRequest {
    std::string NpcId;
    // The care action's name ("Feed", "Exercise", "Pet", "Clean").
    std::string RequestType;
    // The food item for feeding; null otherwise.
    std::optional<std::string> ExtraInfo;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcChecklistActionRequest>(
            "NpcChecklistActionRequest", Member("NpcId", &NpcChecklistActionRequest::NpcId),
            Member("RequestType", &NpcChecklistActionRequest::RequestType),
            Member("ExtraInfo", &NpcChecklistActionRequest::ExtraInfo));
    }
};

} // namespace game
