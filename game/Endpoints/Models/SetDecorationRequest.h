/*
 * Holds the three ids that describe a decoration choice, with the JSON names they are written
 * under.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

namespace game {

// The body of "set-decoration-v1": a slot and its new choice.
struct SetDecorationRequest {
    // SetDecorationEndpoint fills the three strings by position, so a new order here would compile
    // and send the wrong ids.
    std::string DecorationLocationId;
    std::string DecorationObjectId;
    std::string DecorationColorId;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<SetDecorationRequest>(
            "SetDecorationRequest",
            Member("DecorationLocationId", &SetDecorationRequest::DecorationLocationId),
            Member("DecorationObjectId", &SetDecorationRequest::DecorationObjectId),
            Member("DecorationColorId", &SetDecorationRequest::DecorationColorId));
    }
};

} // namespace game
