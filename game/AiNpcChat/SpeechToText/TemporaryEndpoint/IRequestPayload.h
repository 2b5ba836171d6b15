#pragma once

#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/IRequestResponsePayload.h"

namespace game {

// A payload the game sends.
class IRequestPayload : public IRequestResponsePayload {
public:
    static constexpr std::string_view FullTypeName =
        "Vennock.Talvane.Shared.Model.Endpoints.Parameters.IRequestPayload";
};

} // namespace game
