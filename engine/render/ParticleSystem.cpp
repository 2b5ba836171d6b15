/*
 * Runs a playback clock: Play starts it at zero, Update advances it, and Stop rewinds it, both on
 * disable and when a run ends.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/Scene.h"

#include <cmath>

namespace engine::render {

void ParticleSystem::Play() {
    if (_playing) {
        return;
    }
    _playing = true;
    _time = 0.0f;
    _startFrame = GetScene().GetLoop().FrameCount();
}

void ParticleSystem::Stop() {
    _playing = false;
    _time = 0.0f;
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    const FrameLoop& loop = GetScene().GetLoop();
    if (!_playing || loop.FrameCount() == _startFrame) {
        return;
    }
    _time += loop.Time().DeltaTime();
    if (_time >= _duration) {
        // A zero duration stops even when looping, as fmod by zero gives NaN. Otherwise the
        // overshoot is kept: 5.25 of 5 seconds becomes 0.25.
        if (_loop && _duration > 0.0f) {
            _time = std::fmod(_time, _duration);
        } else {
            Stop();
        }
    }
}

} // namespace engine::render
