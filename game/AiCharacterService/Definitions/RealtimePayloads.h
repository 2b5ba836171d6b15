#pragma once

namespace game {

// The tagged kinds of realtime messages; RealtimePayloadsExtensions::Type gives their type strings.
enum class RealtimePayloads {
    GenerateCompletion = 0,
    GeneratingCompletion = 1,
    AudioChunk = 2,
    AudioChunkUnencoded = 3,
    InputTranscript = 4,
    ResponseTranscript = 5,
    ResponseTranscriptChunk = 6,
    Ready = 7,
    Error = 8,
};

} // namespace game
