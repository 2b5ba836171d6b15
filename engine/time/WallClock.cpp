/*
 * Provides elapsed seconds and UTC time, from the system clocks or from a fake with a base time
 * plus counted seconds.
 */
#include "engine/time/WallClock.h"

namespace engine {

double SystemWallClock::Seconds() const {
    // The steady clock is used because adjustments to the system time do not affect it.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

DateTime SystemWallClock::UtcNow() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now);
    return DateTime(DateTime::UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

FakeWallClock::FakeWallClock() : FakeWallClock(DateTime(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc)) {}

FakeWallClock::FakeWallClock(DateTime utcNow)
    : _utcAtZero(DateTime::SpecifyKind(utcNow, DateTimeKind::Utc)) {}

DateTime FakeWallClock::UtcNow() const {
    return DateTime::SpecifyKind(_utcAtZero.Add(TimeSpan::FromSeconds(_seconds)), DateTimeKind::Utc);
}

void FakeWallClock::OnFrame(double deltaSeconds) {
    if (_advanceWithFrames) {
        Advance(deltaSeconds);
    }
}

void FakeWallClock::Advance(double seconds) {
    // Negative and NaN amounts are ignored.
    if (seconds > 0) {
        _seconds += seconds;
    }
}

void FakeWallClock::SetUtcNow(DateTime utcNow) {
    // Moves the base back by the seconds already counted, so UtcNow gives the requested time at
    // once while Seconds stays unchanged.
    _utcAtZero = DateTime::SpecifyKind(utcNow, DateTimeKind::Utc).Add(-TimeSpan::FromSeconds(_seconds));
}

} // namespace engine
