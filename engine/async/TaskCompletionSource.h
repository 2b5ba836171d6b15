#pragma once

#include "engine/async/Task.h"

namespace engine {

// A task completed by hand. Completing resumes the task's waiters synchronously, inside the Try/Set call.
// Destroying a source that never completed leaves its task pending.
template <class T = void> class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(detail::MakeTaskState<T>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsCompleted() const { return _state->IsDone(); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (_state->IsDone()) {
            return false;
        }
        _state->SetValue(std::move(value));
        _state->ResumeWaiters();
        return true;
    }

    bool TrySetResult() requires std::is_void_v<T> {
        if (_state->IsDone()) {
            return false;
        }
        _state->SetValue();
        _state->ResumeWaiters();
        return true;
    }

    bool TrySetException(std::exception_ptr error) {
        if (_state->IsDone()) {
            return false;
        }
        _state->SetError(std::move(error));
        _state->ResumeWaiters();
        return true;
    }

    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (!TrySetResult(std::move(value))) {
            throw std::logic_error("The task was already completed");
        }
    }
    void SetResult() requires std::is_void_v<T> {
        if (!TrySetResult()) {
            throw std::logic_error("The task was already completed");
        }
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) {
            throw std::logic_error("The task was already completed");
        }
    }

private:
    // Waiters may destroy this source while they run: ResumeWaiters holds a count of its own.
    detail::TaskStatePtr<detail::TaskState<T>> _state;
};

} // namespace engine
