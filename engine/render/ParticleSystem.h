#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine::render {

// An emitter of particles. Nothing is drawn: the system keeps its playing state and the time into its
// run, which advances in its Update by the scaled frame delta (the frame it starts in does not count).
// A run lasts Duration seconds; a looping system starts over, any other stops then. With PlayOnAwake
// (the default) it plays whenever it is enabled; disabling it stops it.
class ParticleSystem : public scene::Component {
public:
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Seconds, 0 or more (default 5).
    float GetDuration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds > 0.0f ? seconds : 0.0f; }
    bool GetPlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts a run from the beginning, unless it is already playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the current run.
    float GetTime() const { return _time; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _loop = true;
    float _duration = 5.0f;
    bool _playOnAwake = true;
    bool _playing = false;
    float _time = 0.0f;
    std::int64_t _startFrame = -1;
};

} // namespace engine::render
