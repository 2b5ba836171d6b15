/*
 * Records speech, encodes the samples as WAV and sends them to a transcription endpoint, reporting
 * progress through a stream. TranscribeFromMicrophone only packages the work; Run performs it and
 * yields one result after the recording and another after the reply. WithUnscaledTimeout races the
 * call against a delay, so a silent endpoint cannot hold the stream open for good. Two tokens are
 * in play: stopTranscribing ends the recording, while the iteration token ends the wait for the
 * reply.
 */
#include "game/AiNpcChat/SpeechToText/WhisperWebApiSpeechToText.h"

#include "engine/async/Combinators.h"
#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/text/WhiteSpace.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"
#include "game/AiNpcChat/SpeechToText/SavWav.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/GetTranscriptionRequest.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/GetTranscriptionResponse.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/LegacyEndpointInvoker.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace game {

namespace {

// Gives WhenAny a task without a value that completes whether the call succeeds or fails. The
// exception dropped here is not lost for a finished call, because WithUnscaledTimeout awaits the
// call itself afterwards.
engine::Task<void> Ended(engine::Task<GetTranscriptionResponse> call) {
    try {
        co_await call;
    } catch (...) {
    }
}

// The call's reply, or TimeoutException once `seconds` of unscaled time have passed without one (the call
// goes on and its outcome is dropped), or OperationCanceledException when `token` is cancelled first.
engine::Task<GetTranscriptionResponse> WithUnscaledTimeout(engine::Task<GetTranscriptionResponse> call,
                                                           double seconds, engine::CancellationToken token) {
    // Linked to the caller's token, so the delay ends on the caller's cancellation as well as on
    // the Cancel below, which leaves the caller's own token untouched.
    const auto timer = engine::CancellationTokenSource::CreateLinked({token});
    engine::Task<void> expiry = engine::Delay(seconds, engine::DelayClock::Unscaled, timer->Token());
    engine::Task<std::size_t> first = engine::WhenAny(std::vector<engine::Task<void>>{Ended(call), expiry});
    co_await first;
    timer->Cancel(); // ends the delay when the call came first
    // The state of the call decides, not which task won the race, so a reply that lands just as
    // the delay expires still counts.
    if (!call.IsCompleted()) {
        call.MarkObserved();
        // Cancellation ends the delay early too, so it has to be told apart from expiry first;
        // otherwise a cancelled wait would be reported as a timeout.
        token.ThrowIfCancellationRequested();
        throw engine::TimeoutException();
    }
    // The call has completed by now, so this hands over its reply or rethrows its own failure
    // without waiting.
    co_return co_await call;
}

// Looks only at the first character that is not white space: " {..." counts as JSON, while "say {"
// and blank text do not.
bool LooksLikeJson(const std::string& text) {
    const std::string trimmed = engine::Trim(text);
    return !trimmed.empty() && trimmed.front() == '{';
}

} // namespace

WhisperWebApiSpeechToText::WhisperWebApiSpeechToText(MicrophoneHelper& microphoneHelper,
                                                     LegacyEndpointInvoker& invoker)
    : _microphoneHelper(microphoneHelper), _invoker(invoker) {}

engine::AsyncStream<SpeechResult>
WhisperWebApiSpeechToText::TranscribeFromMicrophone(engine::CancellationToken stopTranscribing) {
    // The stream captures these pointers instead of this, so it does not depend on the object that
    // created it; both services must still outlive the stream.
    MicrophoneHelper* microphoneHelper = &_microphoneHelper;
    LegacyEndpointInvoker* invoker = &_invoker;
    return engine::AsyncStream<SpeechResult>(
        [microphoneHelper, invoker, stopTranscribing](engine::AsyncStreamWriter<SpeechResult> writer,
                                                      engine::CancellationToken token) {
            return Run(microphoneHelper, invoker, stopTranscribing, std::move(writer), std::move(token));
        });
}

engine::Task<void> WhisperWebApiSpeechToText::Run(MicrophoneHelper* microphoneHelper,
                                                  LegacyEndpointInvoker* invoker,
                                                  engine::CancellationToken stopTranscribing,
                                                  engine::AsyncStreamWriter<SpeechResult> writer,
                                                  engine::CancellationToken token) {
    // (Results are built before they are yielded: temporaries inside a co_await expression are not safe
    // with this compiler.)
    if (!microphoneHelper->RequestPermission()) {
        SpeechResult refused = SpeechResult::UserError("Microphone permission not granted");
        co_await writer.YieldAsync(std::move(refused));
        co_return;
    }
    // Only stopTranscribing reaches the recorder; the iteration token is first used in the wait
    // for the reply.
    engine::Task<std::vector<float>> recording = microphoneHelper->RecordMicrophone(stopTranscribing);
    const std::vector<float> samples = co_await recording;
    GetTranscriptionRequest request;
    request.AudioData = SavWav::ConvertToWav(samples, MicrophoneHelper::Frequency, 1);
    SpeechResult stopped = SpeechResult::Success(SpeechResultType::MicrophoneRecordingStopped, "");
    // The request goes out only after this yield resumes, so the consumer learns that recording is
    // over before the network wait begins.
    co_await writer.YieldAsync(std::move(stopped));

    std::optional<std::string> transcription;
    bool succeeded = false;
    try {
        engine::Task<GetTranscriptionResponse> call =
            invoker->InvokeEndpoint<GetTranscriptionRequest, GetTranscriptionResponse>(std::move(request));
        engine::Task<GetTranscriptionResponse> reply =
            WithUnscaledTimeout(call, TranscriptionTimeoutSeconds, token);
        transcription = (co_await reply).Transcription;
        if (!transcription) {
            engine::Log::Error("Transcription failed: null result");
        } else if (LooksLikeJson(*transcription)) {
            // A JSON object in place of plain text is treated as a failure and goes to the log,
            // not to the player.
            engine::Log::Error("Transcription failed: \n{0}", *transcription);
        } else {
            succeeded = true;
        }
    } catch (const engine::OperationCanceledException&) {
        // Has to come before the catch-all, which would otherwise turn a cancellation into an
        // ordinary failed result.
        throw;
    } catch (const engine::TimeoutException&) {
        engine::Log::Error("Transcription failed: no reply within {0} seconds", TranscriptionTimeoutSeconds);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    // The optional is dereferenced only when succeeded is set, which requires a non-null
    // transcript; null, JSON, timeout and other errors share one InternalError.
    SpeechResult result = succeeded ? SpeechResult::Success(SpeechResultType::FullResult, *transcription)
                                    : SpeechResult::InternalError("Transcription failed");
    co_await writer.YieldAsync(std::move(result));
}

} // namespace game
