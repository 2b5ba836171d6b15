/*
 * Runs a tween's timeline: Advance spends each frame delta on the delay, then on loops, and passes
 * eased progress to the subclass through WriteAt. Natural ends, Complete and jumps past the end
 * meet in Finish, which writes the last value, runs the callbacks and may kill the tween. User
 * callbacks can re-enter any of these methods, so each jump bumps _version and Notify tells the
 * caller whether its view of the timeline still holds. Waiters are resumed last.
 */
#include "engine/tween/TweenCore.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::detail {

namespace {

// Float frame deltas summed in double miss a float duration by a few nanoseconds.
constexpr double Tolerance = 1e-6;

// An empty state means that nobody waited; a finished one is left alone so it is not set twice.
void Resolve(const TaskStatePtr<TaskState<void>>& state) {
    if (state && !state->IsDone()) {
        state->SetValue();
        state->ResumeWaiters();
    }
}

} // namespace

void TweenCore::SetLoops(int loops, LoopType type) {
    if (loops < -1) {
        throw std::invalid_argument("Tween loops must be -1 (endless) or a count of at least 1");
    }
    // With no duration a loop uses up no time, so Advance would never leave its loop.
    if (loops == -1 && !(_duration > 0)) {
        throw std::invalid_argument("An endless tween needs a positive duration");
    }
    _loops = loops == 0 ? 1 : loops;
    _loopType = type;
}

void TweenCore::Advance(double delta) {
    if (_killed || _complete || !_playing || !(delta > 0)) {
        return;
    }
    if (_delayElapsed < _delay) {
        const double need = _delay - _delayElapsed;
        if (delta < need - Tolerance) {
            _delayElapsed += delta;
            return;
        }
        _delayElapsed = _delay;
        delta = std::max(0.0, delta - need);
    }
    EnsureStarted();
    // Taken after the start value is read. If a step callback then rewinds, jumps or kills, the
    // rest of this delta is dropped.
    const std::uint64_t version = _version;
    while (true) {
        const double need = _duration - _position;
        if (delta < need - Tolerance) {
            _position += delta;
            WriteCurrent();
            return;
        }
        // With a duration of 1, position 0.8 and delta 0.5, this loop takes 0.2, one step callback
        // runs, and the next pass writes once at position 0.3.
        delta = std::max(0.0, delta - need);
        ++_completedLoops;
        if (_loops >= 0 && _completedLoops >= _loops) {
            Finish(_loops - 1, true);
            return;
        }
        _position = 0;
        if (!Notify(_onStepComplete, version) || !_playing) {
            return;
        }
        // A tween of zero duration does not stop here: it runs through all its remaining loops in
        // this one call.
        if (delta <= 0 && _duration > 0) {
            WriteCurrent(); // exactly on a loop boundary
            return;
        }
    }
}

void TweenCore::Kill(bool complete) {
    if (_killed) {
        return;
    }
    if (complete && !_complete) {
        Complete();
    }
    // Does nothing if auto-kill already ended the tween inside Complete.
    KillNow();
}

void TweenCore::Complete() {
    if (_killed || _complete) {
        return;
    }
    EnsureStarted();
    _delayElapsed = _delay;
    // An endless tween ends the loop it is in: with 4 loops done, loop index 4 is written at its
    // end and the count becomes 5.
    const std::int64_t last = _loops >= 0 ? _loops - 1 : _completedLoops;
    _completedLoops = last + 1;
    Finish(last, false);
}

void TweenCore::Play() {
    if (!_killed) {
        _playing = true;
    }
}

void TweenCore::Rewind(bool includeDelay) {
    if (_killed) {
        return;
    }
    ++_version;
    _playing = false;
    _complete = false;
    _completedLoops = 0;
    _position = 0;
    _delayElapsed = includeDelay ? 0 : _delay;
    // Before the start value has been read there is nothing to write back.
    if (_started) {
        WriteCurrent();
    }
}

void TweenCore::Restart(bool includeDelay) {
    if (_killed) {
        return;
    }
    Rewind(includeDelay);
    _playing = true;
}

void TweenCore::Goto(double seconds, bool andPlay) {
    if (_killed) {
        return;
    }
    EnsureStarted();
    ++_version;
    _delayElapsed = _delay;
    _playing = andPlay;
    seconds = std::max(0.0, seconds);
    if (_loops >= 0 && seconds >= _duration * _loops - Tolerance) {
        // Already complete: the end value is written again, but no callback runs a second time.
        if (_complete) {
            WriteAt(_loops - 1, 1.0f);
        } else {
            _completedLoops = _loops;
            Finish(_loops - 1, false);
        }
        return;
    }
    _complete = false;
    // The duration is positive here, since a zero one always takes the branch above. With a
    // duration of 2, 5 seconds give loop 2 at position 1, while 3.9999999 lies within the
    // tolerance and snaps to loop 2 at position 0.
    auto loop = static_cast<std::int64_t>(std::floor(seconds / _duration));
    double position = seconds - static_cast<double>(loop) * _duration;
    if (position >= _duration - Tolerance) {
        ++loop;
        position = 0;
    }
    _completedLoops = loop;
    _position = position;
    WriteCurrent();
}

void TweenCore::From(bool relative) {
    StartFrom(relative);
    // Keeps EnsureStarted from calling Startup, which would overwrite the start and end just
    // taken.
    _started = true;
}

void TweenCore::Detach() {
    _manager = nullptr;
    _killed = true;
    _completion.reset();
}

TaskStatePtr<TaskState<void>> TweenCore::CompletionState() {
    if (!_completion) {
        _completion = MakeTaskState<void>();
    }
    return _completion;
}

void TweenCore::EnsureStarted() {
    if (!_started) {
        Startup();
        _started = true;
    }
}

void TweenCore::WriteAt(std::int64_t loop, float progress) {
    // Odd loops run backward, so a yoyo of 2 loops finishes on loop 1 with t = 0, at its start
    // value.
    const bool backward = _loopType == LoopType::Yoyo && loop % 2 == 1;
    const float t = backward ? 1.0f - progress : progress;
    const float eased = _curve ? _curve(t) : EvaluateEase(_ease, t);
    Apply(_loopType == LoopType::Incremental ? loop : 0, eased);
}

void TweenCore::WriteCurrent() {
    const float progress = _duration > 0 ? static_cast<float>(std::min(1.0, _position / _duration)) : 0.0f;
    WriteAt(_completedLoops, progress);
}

void TweenCore::Finish(std::int64_t lastLoop, bool stepComplete) {
    _complete = true;
    _position = _duration;
    WriteAt(lastLoop, 1.0f);
    // Waiters resume after the callbacks; a restart from a callback waits for a new completion.
    auto waiters = std::move(_completion);
    const std::uint64_t version = ++_version;
    try {
        // If a callback restarts, jumps or kills the tween, Notify returns false and the rest is
        // skipped: a Restart in the step callback means no OnComplete and no auto-kill for this
        // run.
        if ((!stepComplete || Notify(_onStepComplete, version)) && Notify(_onComplete, version) &&
            _autoKill) {
            KillNow();
        }
    } catch (...) {
        // A throwing callback must not leave waiters suspended.
        Resolve(waiters);
        throw;
    }
    Resolve(waiters);
}

void TweenCore::KillNow() {
    if (_killed) {
        return;
    }
    // Set before OnKill runs, so a Kill from inside that callback returns at once.
    _killed = true;
    ++_version;
    if (_manager) {
        _manager->OnTweenKilled();
    }
    auto waiters = std::move(_completion);
    try {
        if (_onKill) {
            _onKill();
        }
    } catch (...) {
        Resolve(waiters);
        throw;
    }
    Resolve(waiters);
}

bool TweenCore::Notify(const std::function<void()>& callback, std::uint64_t version) {
    if (callback) {
        callback();
    }
    // Play and Pause do not bump the version, which is why Advance checks _playing separately.
    return !_killed && _version == version;
}

} // namespace engine::detail
