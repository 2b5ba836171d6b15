/*
 * Holds the answer of one transcription call and tells the JSON codec how to read it.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/IResponsePayload.h"

#include <optional>
#include <string>

namespace game {

// The text heard.
class GetTranscriptionResponse : public IResponsePayload {
public:
    static constexpr std::string_view FullTypeName =
        "Vennock.Talvane.Shared.Model.Endpoints.Parameters.GetTranscriptionResponse";

    // May hold no value even when the reply unwrapped without an error, so test it before use.
    std::optional<std::string> Transcription;

    // Gives the concrete name to error texts that see only a base reference.
    std::string_view GetFullTypeName() const override { return FullTypeName; }

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<GetTranscriptionResponse>(
            "GetTranscriptionResponse", Member("Transcription", &GetTranscriptionResponse::Transcription));
    }
};

} // namespace game
