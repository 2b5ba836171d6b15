/*
 * Maps each realtime message kind to the "type" string it has on the websocket.
 */
#include "game/AiCharacterService/Definitions/RealtimePayloadsExtensions.h"

#include <stdexcept>
#include <string>

namespace game {

std::string_view RealtimePayloadsExtensions::Type(RealtimePayloads payload) {
    switch (payload) {
    case RealtimePayloads::GenerateCompletion:
        return "generate_completion";
    case RealtimePayloads::GeneratingCompletion:
        return "generating_completion";
    case RealtimePayloads::AudioChunk:
        return "audio";
    case RealtimePayloads::AudioChunkUnencoded:
        return "audio_unencoded";
    case RealtimePayloads::InputTranscript:
        return "input_transcript";
    case RealtimePayloads::ResponseTranscript:
        // The full transcript arrives as a chat reply, so this is the same tag as
        // AiNpcChatResponse::Type.
        return "chat_response";
    case RealtimePayloads::ResponseTranscriptChunk:
        return "response_transcript_chunk";
    case RealtimePayloads::Ready:
        return "ready";
    case RealtimePayloads::Error:
        return "error";
    }
    // Reached only by a number cast to the enum, such as 9. The switch has no default, so
    // compilers can warn when a new kind lacks its case.
    throw std::out_of_range("payload: " + std::to_string(static_cast<int>(payload)) +
                            " is not a realtime payload kind");
}

} // namespace game
