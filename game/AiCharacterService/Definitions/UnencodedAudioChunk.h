/*
 * Defines a realtime audio message that carries its samples as numbers, where AudioChunk carries
 * encoded text.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/IWebsocketResponse.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Audio as single-precision samples from -1 to 1, one channel, 24000 Hz.
class UnencodedAudioChunk : public IWebsocketResponse {
public:
    static constexpr std::string_view Type = "audio_unencoded";

    // Null and an empty vector are distinct: a default-made chunk holds null, while the other
    // constructor sets a vector even when it has no samples.
    std::optional<std::vector<float>> Audio;

    UnencodedAudioChunk() = default;
    // Explicit, so that a plain sample vector does not silently convert to a message.
    explicit UnencodedAudioChunk(std::vector<float> audio) : Audio(std::move(audio)) {}

    std::string GetType() const override { return std::string(Type); }
    bool operator==(const UnencodedAudioChunk&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<UnencodedAudioChunk>("UnencodedAudioChunk", Fixed("type", Type),
                                           Member("audio", &UnencodedAudioChunk::Audio));
    }
};

} // namespace game
