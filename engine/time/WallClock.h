#pragma once

#include "engine/time/DateTime.h"

#include <chrono>

namespace engine {

// Real (wall-clock) time: a monotonic seconds counter and UTC "now".
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual double Seconds() const = 0;
    virtual DateTime UtcNow() const = 0;
    // Called by the frame loop at the start of every frame with the frame's unscaled delta.
    virtual void OnFrame(double /*deltaSeconds*/) {}
};

class SystemWallClock final : public IWallClock {
public:
    double Seconds() const override;
    DateTime UtcNow() const override;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Test clock. By default it advances by each frame's unscaled delta, so wall-clock waits complete as the
// loop is stepped; Advance moves it further by hand, SetUtcNow fixes the date.
class FakeWallClock final : public IWallClock {
public:
    FakeWallClock();
    explicit FakeWallClock(DateTime utcNow);

    double Seconds() const override { return _seconds; }
    DateTime UtcNow() const override;
    void OnFrame(double deltaSeconds) override;

    void Advance(double seconds);
    void SetUtcNow(DateTime utcNow);
    void SetAdvanceWithFrames(bool advance) { _advanceWithFrames = advance; }

private:
    double _seconds = 0;
    DateTime _utcAtZero;
    bool _advanceWithFrames = true;
};

} // namespace engine
