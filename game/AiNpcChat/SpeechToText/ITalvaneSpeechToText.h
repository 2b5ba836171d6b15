#pragma once

#include "engine/async/AsyncStream.h"
#include "engine/async/CancellationToken.h"
#include "game/AiNpcChat/SpeechToText/SpeechResult.h"

namespace game {

// Speech to text from the microphone, as the voice-note view sees it.
class ITalvaneSpeechToText {
public:
    virtual ~ITalvaneSpeechToText() = default;

    // A stream of results, pulled one at a time; each iteration from the start records anew. Cancelling
    // `stopTranscribing` ends the recording (the player let go), not the stream.
    virtual engine::AsyncStream<SpeechResult>
    TranscribeFromMicrophone(engine::CancellationToken stopTranscribing) = 0;
};

} // namespace game
