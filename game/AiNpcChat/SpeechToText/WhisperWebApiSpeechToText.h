#pragma once

#include "engine/async/AsyncStream.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/AiNpcChat/SpeechToText/ITalvaneSpeechToText.h"

namespace game {

class LegacyEndpointInvoker;
class MicrophoneHelper;

// Speech to text in one pass: records the microphone until told to stop (or 15 s), encodes the recording
// as WAV and has the transcription function turn it into text. One run yields a UserError without
// permission; otherwise MicrophoneRecordingStopped (empty text) once the recording is over, then, when
// pulled again, FullResult with the transcript or InternalError "Transcription failed". The transcription
// is awaited for at most 30 s of unscaled time. The token given when iterating ends a transcription
// wait without a result (the stream then fails with OperationCanceledException).
class WhisperWebApiSpeechToText : public ITalvaneSpeechToText {
public:
    static constexpr double TranscriptionTimeoutSeconds = 30.0;

    WhisperWebApiSpeechToText(MicrophoneHelper& microphoneHelper, LegacyEndpointInvoker& invoker);

    engine::AsyncStream<SpeechResult>
    TranscribeFromMicrophone(engine::CancellationToken stopTranscribing) override;

private:
    static engine::Task<void> Run(MicrophoneHelper* microphoneHelper, LegacyEndpointInvoker* invoker,
                                  engine::CancellationToken stopTranscribing,
                                  engine::AsyncStreamWriter<SpeechResult> writer,
                                  engine::CancellationToken token);

    MicrophoneHelper& _microphoneHelper;
    LegacyEndpointInvoker& _invoker;
};

} // namespace game
