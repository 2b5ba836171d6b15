#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/PayloadTypes.h"

#include <memory>

namespace game {

// The envelope of a request: the payload with its type tag.
struct RequestWrapper {
    std::shared_ptr<IRequestResponsePayload> Payload;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<RequestWrapper>("RequestWrapper", Member("Payload", &RequestWrapper::Payload));
    }
};

} // namespace game
