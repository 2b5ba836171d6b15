#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/PayloadTypes.h"

#include <memory>

namespace game {

// The envelope of a reply: the payload with its type tag.
struct ResponseWrapper {
    std::shared_ptr<IRequestResponsePayload> Payload;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<ResponseWrapper>("ResponseWrapper", Member("Payload", &ResponseWrapper::Payload));
    }
};

} // namespace game
