#pragma once

#include "engine/async/WaitList.h"
#include "engine/events/Event.h"
#include "engine/time/TimeSource.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// The phases of one frame, run in this order by FrameLoop::Step:
//  1. (time)        the time source advances: frame count, scaled, unscaled and wall-clock time;
//  2. Posted        work posted from other threads (FrameLoop::Post), in posting order;
//  3. Input         input devices and actions;
//  4. FixedUpdate   zero or more fixed steps, until fixed time catches up with scaled time;
//  5. Update        scene components' Update;
//  6. ServiceTick   ticked services, in binding order;
//  7. Tasks         task continuations: delays, frame yields, wait-until and timeouts, in registration
//                   order, each continuation running before the next waiter is tested;
//  8. LateUpdate    scene components' LateUpdate;
//  9. EndOfFrame    deferred destruction and other end-of-frame work.
// Within a phase, hooks run in the order they were added. A hook added during a phase first runs in the
// next frame; a hook removed during a phase does not run after its removal.
enum class FramePhase { Input, FixedUpdate, Update, ServiceTick, LateUpdate, EndOfFrame };

struct ApplicationStateArgs {
    bool Value = false;
};

class FrameLoop {
public:
    using HookId = std::uint64_t;
    static constexpr float DefaultDeltaTime = 1.0f / 60.0f;

    // Without a wall clock the loop uses a FakeWallClock that advances with the frames.
    explicit FrameLoop(std::shared_ptr<IWallClock> wallClock = nullptr);
    // Ends every task of this thread still suspended: each resumes with OperationCanceledException and
    // unwinds (engine/async/TaskScope.h); no suspended frame is destroyed. Then the loop goes.
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop of this thread (the most recently created one alive). Throws when there is none.
    static FrameLoop& Current();
    static FrameLoop* TryCurrent();

    TimeSource& Time() { return _time; }
    const TimeSource& Time() const { return _time; }
    std::int64_t FrameCount() const { return _time.FrameCount(); }

    // Runs one frame with the given unscaled delta.
    void Step(float deltaSeconds = DefaultDeltaTime);
    void StepFrames(int frames, float deltaSeconds = DefaultDeltaTime);
    // Steps ceil(seconds / deltaSeconds) frames.
    void StepSeconds(double seconds, float deltaSeconds = DefaultDeltaTime);
    // Steps until `done` holds (tested before each frame); false if it still fails after maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000,
                   float deltaSeconds = DefaultDeltaTime);

    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Thread-safe: queues work for the main thread, run in the next frame's Posted phase.
    // Work posted after the loop is gone is dropped.
    void Post(std::function<void()> work);
    // A handle other threads may keep beyond the loop's life.
    class PostTarget {
    public:
        void Post(std::function<void()> work);

    private:
        friend class FrameLoop;
        struct Queue;
        std::shared_ptr<Queue> _queue;
    };
    PostTarget GetPostTarget() const;
    // Blocks until posted work is waiting or the timeout passes (for tests awaiting worker threads;
    // the work itself runs in the next Step).
    bool WaitForPostedWork(double timeoutSeconds);

    detail::WaitList& Waiters() { return _waiters; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) {
        _targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
    }

    // Application state as the platform reports it. Pausing stops scaled and unscaled time.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _time.IsPaused(); }
    void SetApplicationFocus(bool focused);
    bool HasApplicationFocus() const { return _focused; }
    Event<ApplicationStateArgs, FrameLoop>& ApplicationPauseChanged() { return _pauseChanged; }
    Event<ApplicationStateArgs, FrameLoop>& ApplicationFocusChanged() { return _focusChanged; }

    // Real-time driver: steps at the target frame rate with the measured delta until Quit is called or
    // `keepRunning` returns false.
    void RunRealtime(const std::function<bool()>& keepRunning = {});
    void Quit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

private:
    struct Hook {
        HookId id;
        std::function<void()> fn;
        bool alive;
    };
    void RunPhase(FramePhase phase);
    void RunPosted();

    TimeSource _time;
    std::vector<std::shared_ptr<Hook>> _hooks[6];
    int _runningPhases = 0;
    bool _hooksRemoved = false;
    HookId _nextHookId = 1;
    std::shared_ptr<PostTarget::Queue> _posted;
    std::vector<std::function<void()>> _postedBatch;
    detail::WaitList _waiters;
    int _targetFrameRate = 60;
    bool _focused = true;
    bool _quitRequested = false;
    Event<ApplicationStateArgs, FrameLoop> _pauseChanged;
    Event<ApplicationStateArgs, FrameLoop> _focusChanged;
    FrameLoop* _previous = nullptr;
};

} // namespace engine
