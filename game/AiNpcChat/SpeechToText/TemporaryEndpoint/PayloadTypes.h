#pragma once

// The closed list of payloads that the transcription envelope's "$type" tag may name: the full type
// name, ", " and the library's simple name.

#include "engine/json/JsonCodec.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/GetTranscriptionRequest.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/GetTranscriptionResponse.h"

template <> struct engine::json::PolymorphicTypes<game::IRequestResponsePayload> {
    static constexpr auto Table = Subtypes<game::IRequestResponsePayload>(
        "IRequestResponsePayload",
        Subtype<game::GetTranscriptionRequest>("Vennock.Talvane.Shared.Model.Endpoints.Parameters."
                                               "GetTranscriptionRequest, Vennock.Talvane.Shared"),
        Subtype<game::GetTranscriptionResponse>("Vennock.Talvane.Shared.Model.Endpoints.Parameters."
                                                "GetTranscriptionResponse, Vennock.Talvane.Shared"));
};
