/*
 * Holds a realtime text message whose tag is data, not a constant, so that one class can serve
 * several message kinds.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/IWebsocketResponse.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// A text message of the realtime websocket: "input_transcript" or "response_transcript_chunk".
class TextChunk : public IWebsocketResponse {
public:
    // Set for each message and null in a default-made chunk; the JSON record requires it.
    std::optional<std::string> Type;
    std::optional<std::string> Message;

    TextChunk() = default;
    TextChunk(std::optional<std::string> type, std::optional<std::string> message)
        : Type(std::move(type)), Message(std::move(message)) {}

    // A null type comes back as an empty string, so asking an unfilled chunk does not throw.
    std::string GetType() const override { return Type.value_or(std::string()); }
    bool operator==(const TextChunk&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<TextChunk>("TextChunk", Member("type", &TextChunk::Type, Required),
                                 Member("message", &TextChunk::Message));
    }
};

} // namespace game
