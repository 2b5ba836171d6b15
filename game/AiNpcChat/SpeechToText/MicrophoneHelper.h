#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneToWavStream.h"

#include <memory>
#include <vector>

namespace engine::scene {
class Scene;
}

namespace game {

// Records one utterance from the default microphone: 24000 Hz, one channel, until stopped or after 15 s
// of wall-clock time. One shared instance; it keeps no state between recordings.
class MicrophoneHelper {
public:
    static constexpr int Frequency = 24000;
    static constexpr int MaxLength = 15;
    // The recording clip is longer than a recording may run, so it never wraps.
    static constexpr int ClipLength = 20;

    // `playbackScene` holds the playback objects while EnablePlayback is on; without one nothing plays.
    explicit MicrophoneHelper(engine::scene::Scene* playbackScene = nullptr);

    // Whether the microphone may be used now. When it may not, starts the platform's request on the frame
    // loop without waiting for it and answers false.
    bool RequestPermission();

    // One recording: starts the default microphone (its checks fail the task at once), then tests once
    // per frame, from the next frame on, whether `stopRecording` is cancelled (first) or 15 s of
    // wall-clock time have passed; then gives every sample recorded so far. However it ends, the
    // recording plays back when EnablePlayback is on, and the microphone is ended. A stop ends the wait at
    // once.
    engine::Task<std::vector<float>> RecordMicrophone(engine::CancellationToken stopRecording);

    // The same recording as a WAV stream for 15 s at 24000 Hz, returned at once; the samples are appended
    // when the recording ends.
    std::shared_ptr<MicrophoneToWavStream>
    RecordMicrophoneToWavStream(engine::CancellationToken stopRecording);

    // Plays every recording back once it ends; off unless turned on.
    static bool EnablePlayback();
    static void SetEnablePlayback(bool enabled);

private:
    void EndRecording(const std::shared_ptr<engine::AudioClip>& clip);

    engine::scene::Scene* _playbackScene;
    // The last playback, removed when the next one starts.
    engine::scene::Handle<engine::scene::GameObject> _playbackObject;
};

} // namespace game
