/*
 * Drives a thread's frames: Step advances the time source, runs the posted work, then the hooks
 * phase by phase, with the suspended tasks' continuations between service ticks and late update.
 * All of it runs on the thread that calls Step; only the posted queue is shared with other
 * threads, under its own mutex. Hooks removed while a phase runs are just marked dead, and are
 * erased once no phase is running. The other stepping methods and the real-time driver go through
 * Step, so they keep the same order.
 */
#include "engine/loop/FrameLoop.h"

#include "engine/async/Task.h"
#include "engine/log/Log.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {
thread_local FrameLoop* currentLoop = nullptr;
}

// Shared by the loop and its handles, so it outlives the loop while a handle remains. The mutex
// guards both items and closed.
struct FrameLoop::PostTarget::Queue {
    std::mutex mutex;
    std::condition_variable signal;
    std::vector<std::function<void()>> items;
    bool closed = false;
};

void FrameLoop::PostTarget::Post(std::function<void()> work) {
    if (!_queue) {
        return;
    }
    {
        std::lock_guard lock(_queue->mutex);
        if (_queue->closed) {
            return;
        }
        _queue->items.push_back(std::move(work));
    }
    // Wakes every waiter, since WaitForPostedWork and RunRealtime share this signal with different
    // conditions.
    _queue->signal.notify_all();
}

FrameLoop::FrameLoop(std::shared_ptr<IWallClock> wallClock)
    : _time(std::move(wallClock)), _posted(std::make_shared<PostTarget::Queue>()), _previous(currentLoop) {
    currentLoop = this;
}

// Closes the queue first, so work posted by tasks as they unwind is dropped. This loop can still
// be the current one while they end; the loop it replaced comes back only if no newer one is
// current.
FrameLoop::~FrameLoop() {
    {
        std::lock_guard lock(_posted->mutex);
        _posted->closed = true;
        _posted->items.clear();
    }
    EndSuspendedTasksOfThread();
    _waiters.Clear();
    if (currentLoop == this) {
        currentLoop = _previous;
    }
}

FrameLoop& FrameLoop::Current() {
    if (!currentLoop) {
        throw std::logic_error("No frame loop runs on this thread");
    }
    return *currentLoop;
}

FrameLoop* FrameLoop::TryCurrent() {
    return currentLoop;
}

void FrameLoop::Step(float deltaSeconds) {
    _time.BeginFrame(deltaSeconds);
    RunPosted();
    RunPhase(FramePhase::Input);
    while (_time.TryTakeFixedStep()) {
        RunPhase(FramePhase::FixedUpdate);
    }
    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::ServiceTick);
    _waiters.RunPass();
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::EndOfFrame);
}

void FrameLoop::StepFrames(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) {
        Step(deltaSeconds);
    }
}

// Zero or negative seconds step no frames. The small margin absorbs float error: 2.1 seconds at
// 0.7 gives about 3.00000005, which would round up to 4 frames but so stays at 3.
void FrameLoop::StepSeconds(double seconds, float deltaSeconds) {
    if (deltaSeconds <= 0) {
        throw std::invalid_argument("StepSeconds needs a positive frame delta");
    }
    // Whole frames, counted up front: pausing stops the clocks but not the stepping.
    const auto frames = static_cast<long long>(std::ceil(seconds / deltaSeconds - 1e-6));
    for (long long i = 0; i < frames; ++i) {
        Step(deltaSeconds);
    }
}

bool FrameLoop::StepUntil(const std::function<bool()>& done, int maxFrames, float deltaSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        Step(deltaSeconds);
    }
    return done();
}

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) {
    HookId id = _nextHookId++;
    _hooks[static_cast<int>(phase)].push_back(std::make_shared<Hook>(Hook{id, std::move(hook), true}));
    return id;
}

void FrameLoop::RemoveHook(HookId id) {
    for (auto& list : _hooks) {
        for (auto& hook : list) {
            if (hook->id == id && hook->alive) {
                hook->alive = false;
                _hooksRemoved = true;
            }
        }
    }
    // Erasing during a phase would shift the entries RunPhase is indexing, so the cleanup is then
    // left to its guard.
    if (_runningPhases == 0 && _hooksRemoved) {
        for (auto& list : _hooks) {
            std::erase_if(list, [](const auto& h) { return !h->alive; });
        }
        _hooksRemoved = false;
    }
}

void FrameLoop::RunPhase(FramePhase phase) {
    auto& list = _hooks[static_cast<int>(phase)];
    ++_runningPhases;
    // Runs when a hook throws, too. Phases nest if a hook steps the loop, so the erasing waits for
    // the outermost one.
    struct Guard {
        FrameLoop& loop;
        ~Guard() {
            if (--loop._runningPhases == 0 && loop._hooksRemoved) {
                for (auto& l : loop._hooks) {
                    std::erase_if(l, [](const auto& h) { return !h->alive; });
                }
                loop._hooksRemoved = false;
            }
        }
    } guard{*this};
    // Fixed before the first hook runs, so hooks added meanwhile wait for the phase's next run.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Hook> hook = list[i]; // stays valid if the list changes while it runs
        if (hook->alive) {
            hook->fn();
        }
    }
}

void FrameLoop::Post(std::function<void()> work) {
    GetPostTarget().Post(std::move(work));
}

FrameLoop::PostTarget FrameLoop::GetPostTarget() const {
    PostTarget target;
    target._queue = _posted;
    return target;
}

bool FrameLoop::WaitForPostedWork(double timeoutSeconds) {
    std::unique_lock lock(_posted->mutex);
    return _posted->signal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                    [&] { return !_posted->items.empty(); });
}

void FrameLoop::RunPosted() {
    {
        std::lock_guard lock(_posted->mutex);
        if (_posted->items.empty()) {
            return;
        }
        // Swapping lets the work run without the lock, so it can post again; what it posts waits
        // for the next frame.
        _postedBatch.swap(_posted->items);
    }
    for (auto& work : _postedBatch) {
        work();
    }
    _postedBatch.clear();
}

void FrameLoop::SetApplicationPaused(bool paused) {
    if (_time.IsPaused() == paused) {
        return;
    }
    _time.SetPaused(paused);
    _pauseChanged.Raise(this, ApplicationStateArgs{paused});
}

void FrameLoop::SetApplicationFocus(bool focused) {
    if (_focused == focused) {
        return;
    }
    _focused = focused;
    _focusChanged.Raise(this, ApplicationStateArgs{focused});
}

void FrameLoop::RunRealtime(const std::function<bool()>& keepRunning) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!_quitRequested && (!keepRunning || keepRunning())) {
        const auto frameLength = std::chrono::duration<double>(1.0 / _targetFrameRate);
        auto now = Clock::now();
        double delta = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (debugger, suspended process) counts as at most a third of a second.
        Step(static_cast<float>(std::min(delta, 1.0 / 3.0)));
        // The deadline counts from the frame's start: at 60 frames a second a 5 ms step leaves
        // about 11.7 ms to wait, and a step longer than the frame leaves none. Posted work wakes
        // the wait but does not end it.
        auto next = now + std::chrono::duration_cast<Clock::duration>(frameLength);
        std::unique_lock lock(_posted->mutex);
        _posted->signal.wait_until(lock, next, [&] { return _quitRequested; });
    }
}

} // namespace engine
