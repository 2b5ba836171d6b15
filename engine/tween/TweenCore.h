#pragma once

#include "engine/async/Task.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TweenManager;

// How a tween with several loops plays them.
enum class LoopType {
    Restart,     // every loop runs from the start value to the end value
    Yoyo,        // loops alternate forward and backward (the ease runs on the mirrored time)
    Incremental, // every loop goes on from where the previous one ended, adding the change again
};

namespace detail {

// The timeline of one tween: delay, loops, ease, pause and callbacks. The value side (start, end,
// getter, setter) lives in the typed subclasses. Owned by a TweenManager; handles keep weak references.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Advances by `delta` seconds: through the rest of the delay, then through as many loops as the
    // delta covers. Writes the value once at the end (the exact end value when the tween completes).
    void Advance(double delta);
    void Kill(bool complete);
    void Complete();
    void Pause() { _playing = false; }
    void Play();
    void Rewind(bool includeDelay);
    void Restart(bool includeDelay);
    void Goto(double seconds, bool andPlay);
    void From(bool relative);
    // Drops the tween without callbacks: its manager is going away. Pending completion tasks stay pending.
    void Detach();

    // Made on first use; ends when the tween completes or is killed.
    TaskStatePtr<TaskState<void>> CompletionState();

    void SetDuration(double seconds) { _duration = seconds > 0 ? seconds : 0; }
    void SetDelay(double seconds) { _delay = seconds > 0 ? seconds : 0; }
    void SetLoops(int loops, LoopType type);
    void SetEase(Ease ease) {
        _ease = ease;
        _curve = nullptr;
    }
    void SetEase(EaseCurve curve) { _curve = std::move(curve); }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    void SetRelative(bool relative) { _relative = relative; }
    void SetTarget(const void* target) { _target = target; }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetOnStepComplete(std::function<void()> callback) { _onStepComplete = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { _onKill = std::move(callback); }
    void Attach(TweenManager* manager, std::int64_t createdFrame) {
        _manager = manager;
        _createdFrame = createdFrame;
    }

    double Duration() const { return _duration; }
    double Delay() const { return _delay; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    std::int64_t CompletedLoops() const { return _completedLoops; }
    double Elapsed() const {
        return static_cast<double>(_completedLoops) * _duration + (_complete ? 0 : _position);
    }
    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    bool IsPlaying() const { return !_killed && !_complete && _playing; }
    bool IsPaused() const { return !_playing; }
    bool IsUnscaled() const { return _unscaled; }
    bool IsRelative() const { return _relative; }
    const void* Target() const { return _target; }
    std::int64_t CreatedFrame() const { return _createdFrame; }

protected:
    // Reads the start value from the getter and settles the end value.
    virtual void Startup() = 0;
    // Reads the current value as the end, takes the given value (or current + given) as the start
    // and writes it.
    virtual void StartFrom(bool relative) = 0;
    // Writes the value at `eased` progress of a loop; `increments` is the number of changes an
    // incremental tween has already added (0 otherwise).
    virtual void Apply(std::int64_t increments, float eased) = 0;

private:
    void EnsureStarted();
    void WriteAt(std::int64_t loop, float progress);
    void WriteCurrent();
    void Finish(std::int64_t lastLoop, bool stepComplete);
    void KillNow();
    bool Notify(const std::function<void()>& callback, std::uint64_t version);

    double _duration = 0;
    double _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = DefaultEase;
    EaseCurve _curve;
    bool _unscaled = false;
    bool _autoKill = true;
    bool _relative = false;
    const void* _target = nullptr;
    std::function<void()> _onComplete;
    std::function<void()> _onStepComplete;
    std::function<void()> _onKill;
    TweenManager* _manager = nullptr;
    std::int64_t _createdFrame = 0;

    double _delayElapsed = 0;
    double _position = 0; // seconds into the current loop
    std::int64_t _completedLoops = 0;
    bool _started = false;
    bool _playing = true;
    bool _complete = false;
    bool _killed = false;
    std::uint64_t _version = 0; // bumped by every jump (kill, complete, rewind, goto)
    TaskStatePtr<TaskState<void>> _completion;
};

} // namespace detail
} // namespace engine
