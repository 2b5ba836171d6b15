/*
 * Handles the waits a task state allocates itself and the faults nobody observed. Callbacks, fault
 * reports and additional waiting coroutines all become CallbackWaiter nodes in the state's linked
 * list. Completion unlinks and runs them in order, while a state destroyed earlier frees them
 * without running them. Reports go to the installed handler or else the log, and a thread-local
 * flag silences them while the thread's suspended tasks are being ended.
 */
#include "engine/async/Task.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

UnobservedExceptionHandler& Handler() {
    static UnobservedExceptionHandler handler;
    return handler;
}

thread_local bool shuttingDown = false;

} // namespace

void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
    Handler() = std::move(handler);
}

void ReportUnobservedException(std::exception_ptr error) {
    if (!error || IsCancellation(error) || shuttingDown) {
        return;
    }
    if (auto& handler = Handler()) {
        handler(error);
        return;
    }
    Log::Write(LogLevel::Exception, "Unobserved task exception: " + DescribeException(error));
}

Task<void> CompletedTask() {
    auto state = detail::MakeTaskState<void>();
    state->SetValue();
    return Task<void>(std::move(state));
}

namespace detail {

namespace {

// A callback the state owns: freed before it runs, or with the state when the task never ends.
struct CallbackWaiter final : TaskWaiter, PooledCoroutineFrame {
    explicit CallbackWaiter(Callback callback) : TaskWaiter(callback) {}
    std::function<void()> Function;
};

void RunFunction(TaskWaiter& waiter, TaskStateBase&) {
    auto* owned = static_cast<CallbackWaiter*>(&waiter);
    // Moving the function out lets the waiter be freed first, so it does not leak if the call
    // throws.
    std::function<void()> function = std::move(owned->Function);
    delete owned;
    function();
}

// Forget has marked the outcome observed before adding this waiter, so the state's destructor does
// not report the same fault again.
void ReportFault(TaskWaiter& waiter, TaskStateBase& state) {
    delete static_cast<CallbackWaiter*>(&waiter);
    if (state.Status() == TaskStatus::Faulted) {
        ReportUnobservedException(state.Error());
    }
}

} // namespace

void TaskStateBase::AddKeptContinuation(std::coroutine_handle<> handle) {
    // The null callback marks this node as a coroutine's wait; removal and release both tell the
    // two kinds apart by it.
    auto* waiter = new CallbackWaiter(nullptr);
    waiter->_handle = handle;
    waiter->_ownedByState = true;
    Link(*waiter);
}

void TaskStateBase::RemoveKeptContinuation(std::coroutine_handle<> handle) {
    for (TaskWaiter* waiter = _firstWaiter; waiter; waiter = waiter->_next) {
        if (!waiter->_callback && waiter->_handle == handle) {
            Unlink(*waiter);
            delete static_cast<CallbackWaiter*>(waiter);
            return;
        }
    }
}

std::coroutine_handle<> TaskStateBase::ReleaseLinkedWaiters() {
    // Each round starts again from the head, because the code just run may have added or removed
    // waiters.
    while (TaskWaiter* waiter = _firstWaiter) {
        Unlink(*waiter);
        if (waiter->_callback) {
            waiter->_callback(*waiter, *this);
            continue;
        }
        const std::coroutine_handle<> handle = waiter->_handle;
        delete static_cast<CallbackWaiter*>(waiter);
        // The last coroutine is handed back rather than resumed here, which keeps chains of
        // finishing tasks from deepening the stack. With A and B waiting, A is resumed below and B
        // is returned.
        if (!_firstWaiter) {
            return handle;
        }
        handle.resume();
    }
    return std::noop_coroutine();
}

void TaskStateBase::EndWithWaitersOrFault() {
    while (TaskWaiter* waiter = _firstWaiter) {
        Unlink(*waiter);
        // A waiter embedded in another object, such as RaceAwaiter's, is unlinked but left for its
        // owner to free.
        if (waiter->_ownedByState) {
            delete static_cast<CallbackWaiter*>(waiter);
        }
    }
    if (_status == TaskStatus::Faulted && !_observed) {
        ReportUnobservedException(_error);
    }
}

void TaskStateBase::SetError(std::exception_ptr error) {
    // The status must be worked out before the next statement moves `error` away.
    _status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    _error = std::move(error);
}

void TaskStateBase::AddCallback(std::function<void()> callback) {
    auto* waiter = new CallbackWaiter(&RunFunction);
    waiter->Function = std::move(callback);
    waiter->_ownedByState = true;
    Link(*waiter);
}

void TaskStateBase::AddFaultReport() {
    auto* waiter = new CallbackWaiter(&ReportFault);
    waiter->_ownedByState = true;
    Link(*waiter);
}

bool IsShuttingDown() {
    return shuttingDown;
}

} // namespace detail

void EndSuspendedTasksOfThread() {
    // Saving the old value lets a nested call leave the flag set for the outer one; Restore also
    // puts it back when an exception passes through.
    const bool wasShuttingDown = shuttingDown;
    shuttingDown = true;
    struct Restore {
        bool value;
        ~Restore() { shuttingDown = value; }
    } restore{wasShuttingDown};
    TaskScope::EndSuspendedTasksOfAllScopes();
}
} // namespace engine
