/*
 * Simulates playback as a small state machine driven by Update. Play only records a request and
 * starts preparation if needed; Update counts the preparation down, turns the request into
 * playback and then advances the time. While playing, the time leads and the frame is derived from
 * it; seeking and rate changes set the time from the frame instead.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine::video {

void VideoPlayer::SetFrameRate(double framesPerSecond) {
    if (framesPerSecond > 0) {
        _frameRate = framesPerSecond;
        // Keeps the frame and moves the time: frame 60 is at 2 s with 30 frames per second and at
        // 1 s with 60.
        _time = static_cast<double>(_frame) / _frameRate;
    }
}

std::int64_t VideoPlayer::CurrentFrame() const {
    return GetScene().GetLoop().FrameCount();
}

void VideoPlayer::Prepare() {
    if (_prepared || _preparing) {
        return;
    }
    _preparing = true;
    _preparationLeft = _preparationFrames;
    _preparationStart = CurrentFrame();
}

void VideoPlayer::Play() {
    if (_playing) {
        return;
    }
    _paused = false;
    _playRequested = true;
    Prepare();
}

void VideoPlayer::Pause() {
    // Withdraws a pending Play but leaves a running preparation to finish, so a later Play can
    // start sooner.
    _playRequested = false;
    _playing = false;
    _paused = true;
}

void VideoPlayer::Stop() {
    _playRequested = false;
    _playing = false;
    _paused = false;
    _preparing = false;
    _prepared = false;
    _frame = 0;
    _time = 0;
}

void VideoPlayer::SetFrame(std::int64_t frame) {
    frame = std::max<std::int64_t>(frame, 0);
    if (_frameCount > 0) {
        frame = std::min(frame, _frameCount - 1);
    }
    _frame = frame;
    _time = static_cast<double>(frame) / _frameRate;
}

void VideoPlayer::Update() {
    const std::int64_t now = CurrentFrame();
    // The call's own frame is skipped, whether or not Update still runs in it. With one
    // preparation frame, Prepare in frame 10 completes in frame 11.
    if (_preparing && now != _preparationStart && --_preparationLeft <= 0) {
        _preparing = false;
        _prepared = true;
        _prepareCompleted.Raise(this);
    }
    // Checked after PrepareCompleted, so a handler that calls Play starts playback in this same
    // Update, and one that calls Stop prevents it.
    if (_playRequested && _prepared) {
        _playRequested = false;
        _playing = true;
        _started.Raise(this);
        return;
    }
    if (!_playing) {
        return;
    }
    _time += GetScene().GetLoop().Time().UnscaledDeltaTime();
    // The small addition keeps a product that rounding left just below a whole number from showing
    // the previous frame.
    _frame = static_cast<std::int64_t>(std::floor(_time * _frameRate + 1e-9));
    if (_frameCount > 0 && _frame >= _frameCount) {
        if (_looping) {
            // With 90 frames at 30 per second, a time of 3.05 s gives frame 91, which wraps to
            // frame 1 at 0.05 s; the overshoot is kept so loops do not drift.
            _frame %= _frameCount;
            _time = std::fmod(_time, static_cast<double>(_frameCount) / _frameRate);
        } else {
            SetFrame(_frameCount - 1);
            _playing = false;
        }
    }
}

void VideoPlayer::OnDisable() {
    Stop();
}

} // namespace engine::video
