#include "engine/async/Task.h"

#include "engine/log/Log.h"

#include <algorithm>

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
    auto state = std::make_shared<detail::TaskState<void>>();
    state->SetValue();
    return Task<void>(std::move(state));
}

namespace detail {

TaskStateBase::~TaskStateBase() {
    if (_status == TaskStatus::Faulted && !_observed) {
        ReportUnobservedException(_error);
    }
}

void TaskStateBase::SetError(std::exception_ptr error) {
    _status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    _error = std::move(error);
}

std::uint64_t TaskStateBase::AddWaiter(std::coroutine_handle<> handle) {
    std::uint64_t id = _nextWaiterId++;
    if (_first.id == 0 && _more.empty()) {
        _first = Waiter{id, handle, nullptr};
    } else {
        _more.push_back(Waiter{id, handle, nullptr});
    }
    return id;
}

std::uint64_t TaskStateBase::AddCallback(std::function<void()> callback) {
    std::uint64_t id = _nextWaiterId++;
    if (_first.id == 0 && _more.empty()) {
        _first = Waiter{id, nullptr, std::move(callback)};
    } else {
        _more.push_back(Waiter{id, nullptr, std::move(callback)});
    }
    return id;
}

void TaskStateBase::RemoveWaiter(std::uint64_t id) {
    if (_first.id == id) {
        _first = Waiter{};
        return;
    }
    std::erase_if(_more, [id](const Waiter& w) { return w.id == id; });
}

std::coroutine_handle<> TaskStateBase::ReleaseWaiters() {
    if (_more.empty()) {
        Waiter only = std::move(_first);
        _first = Waiter{};
        if (only.handle) {
            return only.handle;
        }
        if (only.callback) {
            only.callback();
        }
        return std::noop_coroutine();
    }
    // Collect first: a waiter may add or remove others while it runs.
    std::vector<Waiter> waiters;
    if (_first.id != 0) {
        waiters.push_back(std::move(_first));
        _first = Waiter{};
    }
    for (auto& w : _more) {
        waiters.push_back(std::move(w));
    }
    _more.clear();
    if (waiters.empty()) {
        return std::noop_coroutine();
    }
    std::coroutine_handle<> last;
    if (waiters.back().handle) {
        last = waiters.back().handle;
        waiters.pop_back();
    }
    for (auto& w : waiters) {
        if (w.handle) {
            w.handle.resume();
        } else if (w.callback) {
            w.callback();
        }
    }
    return last ? last : std::noop_coroutine();
}

void TaskStateBase::ResumeWaiters() {
    auto last = ReleaseWaiters();
    last.resume();
}

PromiseBase::PromiseBase() {
    TaskScope::Current().Add(*this);
}

PromiseBase::~PromiseBase() {
    if (_scope) {
        _scope->Remove(*this);
    }
}

bool IsShuttingDown() {
    return shuttingDown;
}

} // namespace detail

void EndSuspendedTasksOfThread() {
    const bool wasShuttingDown = shuttingDown;
    shuttingDown = true;
    struct Restore {
        bool value;
        ~Restore() { shuttingDown = value; }
    } restore{wasShuttingDown};
    TaskScope::EndSuspendedTasksOfAllScopes();
}
} // namespace engine
