#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// Handle of one tween made by a TweenManager. Copies refer to the same tween. A handle does not keep
// its tween alive: once the tween is killed (or its manager is gone) every call is a no-op and the
// queries answer as for a dead tween. Main thread only.
//
// Configuration (ease, delay, loops, relative, From, time) belongs right after creation, before the
// tween's first frame: the start value is read from the getter when the delay has passed.
class Tween {
public:
    Tween() = default;

    // --- configuration; each returns this handle for chaining ---
    Tween& SetEase(Ease ease);
    // A custom curve instead of a standard ease.
    Tween& SetEase(EaseCurve curve);
    // Seconds before the first loop starts (once, not before every loop). Negative counts as 0.
    Tween& SetDelay(float seconds);
    // `loops` plays in all: -1 endless, 0 and 1 once. Throws std::invalid_argument for other negative
    // counts and for an endless tween of zero duration.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value (a rotation is applied on top of it).
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one: reads the current value now and writes the given
    // value (current + given when `relative`) at once. Throws std::logic_error for a relative rotation.
    Tween& From(bool relative = false);
    // Runs on unscaled frame time (ignores the time scale; still stops while the application is paused).
    Tween& SetUnscaled(bool unscaled = true);
    // On by default: a completed tween is killed. Off: it stays, complete, and can be rewound or restarted.
    Tween& SetAutoKill(bool autoKill);
    // Key for TweenManager::Kill(target) and IsTweening.
    Tween& SetTarget(const void* target);
    // After the last loop ends, and on Complete() or Kill(true). Not on a plain Kill.
    Tween& OnComplete(std::function<void()> callback);
    // After every loop ends, the last one included, before OnComplete.
    Tween& OnStepComplete(std::function<void()> callback);
    // When the tween is killed: by Kill, by its target's kill, or on completion with auto-kill.
    Tween& OnKill(std::function<void()> callback);

    // --- control ---
    // Stops the tween for good; with `complete` it first jumps to the end (end value, OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end: writes the end value and runs OnComplete (an endless tween ends its current
    // loop). Kills the tween when auto-kill is on.
    void Complete();
    void Pause();
    // Resumes a paused tween. A completed tween stays complete (use Restart).
    void Play();
    // Back to the start: writes the start value (once the tween has started) and pauses.
    void Rewind(bool includeDelay = true);
    // Rewind and play.
    void Restart(bool includeDelay = true);
    // Jumps to `seconds` after the first loop's start (the delay counts as passed), writes the value
    // there, and plays or pauses. Reaching the end of a finite tween completes it (OnComplete runs).
    void Goto(float seconds, bool andPlay = false);

    // Ends successfully when the tween completes or is killed (at once if it already has, or if the
    // handle is dead). Cancelling `token` kills the tween (OnKill runs) and ends the task with
    // OperationCanceledException. Waiters resume after the tween's own callbacks.
    Task<void> WaitForCompletion(CancellationToken token = {}) const;

    // --- queries ---
    // Not killed: the tween is still held by its manager (playing, paused, or complete and kept).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsPaused() const;
    // A kept tween (auto-kill off) that has completed.
    bool IsComplete() const;
    float Duration() const;
    float Delay() const;
    int Loops() const;
    std::int64_t CompletedLoops() const;
    // Seconds played since the first loop started, over all loops, without the delay.
    double Elapsed() const;
    const void* Target() const;

private:
    friend class TweenManager;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> Lock() const;
    std::weak_ptr<detail::TweenCore> _core;
};

} // namespace engine
