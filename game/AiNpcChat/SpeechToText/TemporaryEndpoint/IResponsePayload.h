#pragma once

#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/IRequestResponsePayload.h"

namespace game {

// A payload the transcription function answers with.
class IResponsePayload : public IRequestResponsePayload {
public:
    static constexpr std::string_view FullTypeName =
        "Vennock.Talvane.Shared.Model.Endpoints.Parameters.IResponsePayload";
};

} // namespace game
