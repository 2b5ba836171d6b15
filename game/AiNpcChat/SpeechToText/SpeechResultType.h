#pragma once

namespace game {

// The kind of a speech-to-text result.
enum class SpeechResultType {
    Unknown = 0,
    UserError = 1,     // the microphone may not be used
    InternalError = 2, // the transcription failed
    PartialResult = 3,
    PartialResultFinal = 4,
    FullResult = 5,                 // the whole transcript
    MicrophoneRecordingStopped = 6, // recording is over, transcription starts
};

} // namespace game
