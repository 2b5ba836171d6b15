/*
 * Runs a recording as a coroutine on the frame loop: start the microphone, wait frame by frame for
 * a stop or the time limit, copy the samples out, then end the microphone. The WAV variant wraps
 * the same coroutine and fills its stream from a completion callback. A failure is carried past
 * the clean-up, so the microphone is ended either way.
 */
#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "game/Tamsel/Microphone.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace game {

namespace {

// One switch for all instances, read when a recording ends, so turning it on during a recording
// still plays that one back.
bool enablePlayback = false;

} // namespace

MicrophoneHelper::MicrophoneHelper(engine::scene::Scene* playbackScene) : _playbackScene(playbackScene) {}

bool MicrophoneHelper::EnablePlayback() {
    return enablePlayback;
}

void MicrophoneHelper::SetEnablePlayback(bool enabled) {
    enablePlayback = enabled;
}

bool MicrophoneHelper::RequestPermission() {
    if (Microphone::HasPermission()) {
        return true;
    }
    // The answer stays false even if the user then agrees, so the caller has to ask again later.
    Microphone::RequestPermission().Forget();
    return false;
}

engine::Task<std::vector<float>> MicrophoneHelper::RecordMicrophone(engine::CancellationToken stopRecording) {
    const std::shared_ptr<engine::AudioClip> clip = Microphone::Start("", false, ClipLength, Frequency);
    std::vector<float> samples;
    std::exception_ptr failure;
    // Start stays outside the try: if it throws, there is no recording to end. Later failures are
    // held in `failure` until EndRecording has run.
    try {
        const engine::TimeSource& time = engine::FrameLoop::Current().Time();
        const double started = time.RealtimeSinceStartup();
        engine::Task<void> firstFrame = engine::NextFrame();
        // This wait takes no token, so a recording whose stop is already cancelled still runs for
        // one frame.
        co_await firstFrame;
        // A stop during a later wait ends that wait at once, so that a stopped recording leaves no wait
        // behind.
        while (!stopRecording.IsCancellationRequested() &&
               time.RealtimeSinceStartup() - started < MaxLength) {
            engine::Task<void> frame = engine::NextFrame(stopRecording);
            try {
                co_await frame;
            } catch (const engine::OperationCanceledException&) {
            }
        }
        // The position is read before the microphone is ended and sets how much is copied: 2 s at
        // 24000 Hz make 48000 samples. A negative position counts as none.
        samples.resize(static_cast<std::size_t>(std::max(0, Microphone::GetPosition(""))));
        Microphone::GetCurrentData(samples, 0);
    } catch (...) {
        failure = std::current_exception();
    }
    EndRecording(clip);
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return samples;
}

void MicrophoneHelper::EndRecording(const std::shared_ptr<engine::AudioClip>& clip) {
    if (enablePlayback && _playbackScene && clip) {
        if (engine::scene::GameObject* previous = _playbackObject.Get()) {
            _playbackScene->Destroy(*previous);
        }
        engine::scene::GameObject& object = _playbackScene->CreateObject("MicrophonePlayback");
        auto& source = object.AddComponent<engine::audio::AudioSource>();
        source.SetClip(clip);
        source.Play();
        _playbackObject = &object;
    }
    Microphone::End("");
}

std::shared_ptr<MicrophoneToWavStream>
MicrophoneHelper::RecordMicrophoneToWavStream(engine::CancellationToken stopRecording) {
    auto stream = std::make_shared<MicrophoneToWavStream>(Frequency, MaxLength);
    engine::Task<std::vector<float>> recording = RecordMicrophone(std::move(stopRecording));
    // The callback holds the stream, so it outlives a caller that drops it. After a failure the
    // error is just logged, and the reader is left with a stream that holds the header alone.
    recording.OnCompleted([stream, recording] {
        if (recording.IsCompletedSuccessfully()) {
            stream->WriteWavFragment(recording.Result());
        } else {
            recording.MarkObserved();
            engine::Log::Exception(recording.Exception());
        }
    });
    return stream;
}

} // namespace game
