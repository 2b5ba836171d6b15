/*
 * Waits for a group of tasks, or for one task raced against a timeout and a cancellation token. In
 * the race, the first event to reach Finish fixes the outcome and resumes the waiter; the task
 * itself is not cancelled.
 */
#include "engine/async/Combinators.h"

namespace engine {

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Keeps the first error in vector order, not in time: if tasks 0 and 1 both fail, task
            // 0's is rethrown even if task 1 failed earlier. The loop goes on, so every task is
            // awaited first.
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

namespace detail {

RaceAwaiter::RaceAwaiter(TaskStatePtr<TaskStateBase> state, double timeoutSeconds, CancellationToken token)
    : _state(std::move(state)), _timeoutSeconds(timeoutSeconds), _token(std::move(token)) {}

RaceAwaiter::~RaceAwaiter() {
    _state->RemoveWaiter(_completion);
}

void RaceAwaiter::await_suspend(std::coroutine_handle<> handle) {
    _handle = handle;
    _state->AddWaiter(_completion);
    if (_timeoutSeconds >= 0) {
        FrameLoop& loop = FrameLoop::Current();
        _time = &loop.Time();
        _deadline = _time->Time() + _timeoutSeconds;
        loop.Waiters().Add(*this);
    }
    _token.Register(static_cast<CancellationCallbackNode&>(*this));
}

RaceAwaiter::Outcome RaceAwaiter::await_resume() {
    if (!_done) {
        // Did not suspend.
        return _state->IsDone() ? Outcome::Completed : Outcome::Canceled;
    }
    return _outcome;
}

void RaceAwaiter::Abandon() {
    // Makes a later Finish return early, so the abandoned handle is not resumed.
    _done = true;
    WaitNode::Unlink();
    CancellationCallbackNode::Unregister();
    _state->RemoveWaiter(_completion);
    _state->MarkObserved();
}

bool RaceAwaiter::IsReady() {
    return _time->Time() >= _deadline - 1e-7;
}

void RaceAwaiter::Fire() {
    Finish(Outcome::TimedOut);
}

void RaceAwaiter::OnCanceled() {
    Finish(Outcome::Canceled);
}

void RaceAwaiter::Finish(Outcome outcome) {
    if (_done) {
        return;
    }
    _done = true;
    _outcome = outcome;
    // Deregisters the losing events before resuming, which comes last because it may destroy this
    // awaiter.
    WaitNode::Unlink();
    CancellationCallbackNode::Unregister();
    _state->RemoveWaiter(_completion);
    _handle.resume();
}

} // namespace detail
} // namespace engine
