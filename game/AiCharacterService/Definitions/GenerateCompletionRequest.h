/*
 * Defines a realtime message without a payload: its type tag is all it says.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/IWebsocketResponse.h"

#include <string>

namespace game {

// Asks the service for a reply to the committed turn.
class GenerateCompletionRequest : public IWebsocketResponse {
public:
    // Has to equal what RealtimePayloadsExtensions::Type gives for GenerateCompletion, since the
    // two strings are written out separately.
    static constexpr std::string_view Type = "generate_completion";

    std::string GetType() const override { return std::string(Type); }
    bool operator==(const GenerateCompletionRequest&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<GenerateCompletionRequest>("GenerateCompletionRequest", Fixed("type", Type));
    }
};

} // namespace game
