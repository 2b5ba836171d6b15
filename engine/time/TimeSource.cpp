/*
 * Advances the frame clocks in BeginFrame and lets fixed time catch up with scaled time, one
 * TryTakeFixedStep at a time. Paused frames still count and still reach the wall clock.
 */
#include "engine/time/TimeSource.h"

namespace engine {

TimeSource::TimeSource(std::shared_ptr<IWallClock> wallClock) : _wallClock(std::move(wallClock)) {
    if (!_wallClock) {
        _wallClock = std::make_shared<FakeWallClock>();
    }
}

void TimeSource::BeginFrame(double delta) {
    if (delta < 0) {
        delta = 0;
    }
    ++_frameCount;
    _wallClock->OnFrame(delta);
    if (_paused) {
        _unscaledDeltaTime = 0;
        _deltaTime = 0;
        return;
    }
    _unscaledDeltaTime = static_cast<float>(delta);
    _unscaledTime += delta;
    const double scaled = delta * _timeScale;
    _deltaTime = static_cast<float>(scaled);
    _time += scaled;
}

bool TimeSource::TryTakeFixedStep() {
    // The small slack grants a step that rounding leaves barely short.
    if (_fixedTime + _fixedDeltaTime > _time + 1e-9) {
        return false;
    }
    _fixedTime += _fixedDeltaTime;
    return true;
}

} // namespace engine
