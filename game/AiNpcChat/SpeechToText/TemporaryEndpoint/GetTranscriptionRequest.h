/*
 * Holds the audio bytes of one transcription request and tells the JSON codec how to write them.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/IRequestPayload.h"

#include <cstdint>
#include <vector>

namespace game {

// The recording to transcribe: the whole WAV file, written as base64 text.
class GetTranscriptionRequest : public IRequestPayload {
public:
    static constexpr std::string_view FullTypeName =
        "Vennock.Talvane.Shared.Model.Endpoints.Parameters.GetTranscriptionRequest";

    // Left empty, it is still a valid member here; nothing in this class checks the content.
    std::vector<std::uint8_t> AudioData;

    // Virtual, so a payload held through a base pointer reports this class's name and not the
    // base's constant.
    std::string_view GetFullTypeName() const override { return FullTypeName; }

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<GetTranscriptionRequest>("GetTranscriptionRequest",
                                               Member("AudioData", &GetTranscriptionRequest::AudioData));
    }
};

} // namespace game
