/*
 * Maps the memories reply to a list of Memory records.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/Memory.h"

#include <vector>

namespace game {

// The reply of a memories fetch.
struct AiMemoryRequest {
    std::vector<game::Memory> Memories;

    bool operator==(const AiMemoryRequest&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        // The key is capitalised, like those of Memory itself and unlike the lower-case keys of
        // the chat records.
        return Record<AiMemoryRequest>("AiMemoryRequest", Member("Memories", &AiMemoryRequest::Memories));
    }
};

} // namespace game
