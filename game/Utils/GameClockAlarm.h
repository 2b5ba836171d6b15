#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSource.h"

namespace game {

// A one-shot alarm on the frame loop's scaled game clock, set from a UTC date-time. The game clock stops
// while the game is paused, so an alarm that falls due during a pause rings after the game resumes, when
// the clock reaches it. A new alarm is disarmed.
class GameClockAlarm {
public:
    // Rings at the game clock now + the seconds from now (UTC) until `utc`; a time in the past counts as 0.
    void Arm(const engine::TimeSource& time, engine::DateTime utc) {
        const double seconds = (utc - time.UtcNow()).TotalSeconds();
        _ringTime = time.Time() + (seconds > 0 ? seconds : 0);
        _armed = true;
    }

    // True exactly once per Arm: at the first call once the game clock has reached the ring time.
    bool TryRing(const engine::TimeSource& time) {
        if (!_armed || time.Time() < _ringTime) {
            return false;
        }
        _armed = false;
        return true;
    }

    bool IsArmed() const { return _armed; }
    // The game clock is past the ring time (armed or not).
    bool HasPassed(const engine::TimeSource& time) const { return time.Time() > _ringTime; }

private:
    double _ringTime = 0;
    bool _armed = false;
};

} // namespace game
