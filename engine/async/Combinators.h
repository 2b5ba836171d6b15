#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WaitList.h"
#include "engine/loop/FrameLoop.h"

#include <string>
#include <vector>

namespace engine {

// Ends when every task has ended (they are already running: tasks start hot). When some failed, the
// exception of the first failed task in list order propagates, after all have ended.
template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr first;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
    co_return results;
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class... Ts> Task<void> WhenAll(Task<Ts>... tasks) {
    std::vector<Task<void>> asVoid;
    (asVoid.push_back([](Task<Ts> t) -> Task<void> {
        co_await t;
    }(tasks)),
     ...);
    co_await WhenAll(std::move(asVoid));
}

// Ends with the index of the first task to end (in list order when several already have). The winner's
// outcome is not observed: await it to read its result or exception.
template <class T> Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) {
        throw std::invalid_argument("WhenAny needs at least one task");
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].IsCompleted()) {
            co_return i;
        }
    }
    auto winner = std::make_shared<TaskCompletionSource<std::size_t>>();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].OnCompleted([winner, i] { winner->TrySetResult(i); });
    }
    co_return co_await winner->GetTask();
}

namespace detail {

// Waits for a task's state to end, for a frame-loop deadline, or for a token; whichever comes first.
class RaceAwaiter : public WaitNode, public CancellationCallbackNode {
public:
    enum class Outcome { Completed, TimedOut, Canceled };

    RaceAwaiter(TaskStatePtr<TaskStateBase> state, double timeoutSeconds, CancellationToken token);
    ~RaceAwaiter() override;
    bool await_ready() const { return _state->IsDone() || _token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> handle);
    Outcome await_resume();
    // Stops watching the task, the deadline and the token without resuming; the task's outcome is dropped.
    void Abandon();
    bool IsReady() override;
    void Fire() override;
    void OnCanceled() override;

private:
    struct CompletionWaiter final : TaskWaiter {
        explicit CompletionWaiter(RaceAwaiter& owner) : TaskWaiter(&OnCompleted), Owner(owner) {}
        static void OnCompleted(TaskWaiter& waiter, TaskStateBase&) {
            static_cast<CompletionWaiter&>(waiter).Owner.Finish(Outcome::Completed);
        }
        RaceAwaiter& Owner;
    };
    void Finish(Outcome outcome);
    TaskStatePtr<TaskStateBase> _state;
    CompletionWaiter _completion{*this};
    double _timeoutSeconds;
    double _deadline = 0;
    const TimeSource* _time = nullptr;
    CancellationToken _token;
    std::coroutine_handle<> _handle;
    Outcome _outcome = Outcome::Completed;
    bool _done = false;
};

} // namespace detail

// Waits for `task` at most `seconds` of scaled game time (tested once per frame). On expiry throws
// TimeoutException; the inner task is not cancelled, and its later result or exception is dropped
// silently. A negative `seconds` waits without limit.
template <class T> Task<T> Timeout(Task<T> task, double seconds, CancellationToken token = {}) {
    auto outcome = co_await detail::RaceAwaiter(task.State(), seconds, token);
    if (outcome == detail::RaceAwaiter::Outcome::TimedOut) {
        task.MarkObserved();
        throw TimeoutException();
    }
    if (outcome == detail::RaceAwaiter::Outcome::Canceled) {
        task.MarkObserved();
        throw OperationCanceledException();
    }
    co_return co_await task;
}

// Waits for `task` until `token` is cancelled, then throws OperationCanceledException; the task itself
// goes on and its later outcome is dropped.
template <class T> Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    return Timeout(std::move(task), -1, std::move(token));
}

} // namespace engine
