#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

#include <cstdint>
#include <memory>

namespace engine {

// The one time source of a frame loop. The loop advances it once per frame; game code reads it.
// - Scaled game time: delta × time scale; stops while the time scale is 0 or the application is paused.
// - Unscaled time: the raw frame delta; stops while the application is paused.
// - Fixed-step time: advanced in steps of FixedDeltaTime to catch up with scaled time.
// - Wall-clock time and UTC now: from the wall clock (a fake in tests).
class TimeSource {
public:
    explicit TimeSource(std::shared_ptr<IWallClock> wallClock);

    double Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    double UnscaledTime() const { return _unscaledTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }

    double FixedTime() const { return _fixedTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 0 ? step : _fixedDeltaTime; }

    // Seconds of wall-clock time since the clock started.
    double RealtimeSinceStartup() const { return _wallClock->Seconds(); }
    DateTime UtcNow() const { return _wallClock->UtcNow(); }
    IWallClock& WallClock() const { return *_wallClock; }

    std::int64_t FrameCount() const { return _frameCount; }
    bool IsPaused() const { return _paused; }

    // Loop internals.
    void BeginFrame(double delta);
    void SetPaused(bool paused) { _paused = paused; }
    bool TryTakeFixedStep();

private:
    std::shared_ptr<IWallClock> _wallClock;
    double _time = 0;
    float _deltaTime = 0;
    float _timeScale = 1;
    double _unscaledTime = 0;
    float _unscaledDeltaTime = 0;
    double _fixedTime = 0;
    float _fixedDeltaTime = 0.02f;
    std::int64_t _frameCount = 0;
    bool _paused = false;
};

} // namespace engine
