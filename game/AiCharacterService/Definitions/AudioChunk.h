#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/IWebsocketResponse.h"

#include <optional>
#include <string>

namespace game {

// A piece of the reply's speech: base64 of 16-bit signed little-endian PCM, one channel, 24000 Hz.
class AudioChunk : public IWebsocketResponse {
public:
    static constexpr std::string_view Type = "audio";

    std::optional<std::string> Audio;

    std::string GetType() const override { return std::string(Type); }
    bool operator==(const AudioChunk&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<AudioChunk>("AudioChunk", Fixed("type", Type), Member("audio", &AudioChunk::Audio));
    }
};

} // namespace game
