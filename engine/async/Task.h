#pragma once

#include "engine/async/Exceptions.h"
#include "engine/async/TaskFrameAllocator.h"
#include "engine/async/TaskScope.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Frame-bound coroutine tasks.
//
// - Hot start: calling a coroutine that returns Task<T> runs it synchronously up to its first suspension.
// - Awaiting a finished task continues synchronously; results and exceptions propagate to the awaiter.
// - Completion resumes the waiters synchronously, in the order they started waiting.
// - A task is a shared handle: copies refer to the same operation and it may be awaited more than once.
// - Everything runs on the frame loop's thread; nothing here is thread-safe (see RunOnWorker).
// - A fault nobody observes (no await, no Result, no Forget) is reported to the unobserved-exception
//   handler when the last handle is gone; Forget() reports it as soon as the task fails. Cancellation
//   (OperationCanceledException) is never reported as unobserved.
// - Every task belongs to the task scope current when it was started, and every co_await inside it goes
//   through that scope: when the scope ends (a scene unloads), the task's pending co_await throws
//   OperationCanceledException and the task unwinds (see engine/async/TaskScope.h).
namespace engine {

template <class T = void> class Task;

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };

// Receives exceptions that no awaiter observed. The default logs them at exception level.
using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;
void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);
void ReportUnobservedException(std::exception_ptr error);

namespace detail {

class TaskStateBase;
class PromiseBase;

// One wait for a task's end by a callback, or a coroutine's wait that the state keeps (see
// TaskStateBase::AddContinuation). It is linked into the task's state while it waits; the state unlinks it
// before it runs.
class TaskWaiter {
public:
    using Callback = void (*)(TaskWaiter& waiter, TaskStateBase& state);

    explicit TaskWaiter(Callback callback) : _callback(callback) {}
    TaskWaiter(const TaskWaiter&) = delete;
    TaskWaiter& operator=(const TaskWaiter&) = delete;

private:
    friend class TaskStateBase;
    Callback _callback;
    std::coroutine_handle<> _handle; // a kept coroutine's wait (no callback)
    bool _ownedByState = false;      // a wait the state frees
    TaskStateBase* _state = nullptr;
    TaskWaiter* _previous = nullptr;
    TaskWaiter* _next = nullptr;
};

// What a task's handles share: its status, outcome and waiters. Counted by hand, without atomics: a
// state is owned on one thread at a time.
class TaskStateBase {
public:
    using DestroyFunction = void (*)(TaskStateBase& state) noexcept;

    explicit TaskStateBase(DestroyFunction destroy) : _destroy(destroy) {}
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        if (_firstWaiter || (_status == TaskStatus::Faulted && !_observed)) [[unlikely]] {
            EndWithWaitersOrFault();
        }
    }

    void AddReference() noexcept { ++_references; }
    void Release() noexcept {
        if (--_references == 0) {
            _destroy(*this);
        }
    }
    std::uint32_t ReferenceCount() const { return _references; }

    bool IsDone() const { return _status != TaskStatus::Pending; }
    TaskStatus Status() const { return _status; }
    const std::exception_ptr& Error() const { return _error; }
    void MarkObserved() { _observed = true; }
    bool IsObserved() const { return _observed; }

    void SetSucceeded() { _status = TaskStatus::Succeeded; }
    void SetError(std::exception_ptr error);

    // Waiters run in registration order. `waiter` stays where it is until it runs or is removed.
    void AddWaiter(TaskWaiter& waiter) { Link(waiter); }
    // A coroutine waits for the end. The first waiting coroutine takes the state's own slot, which runs
    // before every waiter linked after it; any other is kept in a wait the state makes.
    void AddContinuation(std::coroutine_handle<> handle) {
        if (!_continuation && !_firstWaiter) [[likely]] {
            _continuation = handle;
            return;
        }
        AddKeptContinuation(handle);
    }
    // The coroutine stops waiting (before the end).
    void RemoveContinuation(std::coroutine_handle<> handle) {
        if (_continuation == handle) [[likely]] {
            _continuation = nullptr;
            return;
        }
        RemoveKeptContinuation(handle);
    }
    // A callback the state keeps (and frees once run, or with the state).
    void AddCallback(std::function<void()> callback);
    // Reports the task's fault, if it ends faulted, to the unobserved-exception handler.
    void AddFaultReport();
    void RemoveWaiter(TaskWaiter& waiter) {
        if (waiter._state == this) {
            Unlink(waiter);
        }
    }

    // Runs every waiter but the last coroutine, which is returned for symmetric transfer (noop if none).
    // The caller holds a count meanwhile.
    std::coroutine_handle<> ReleaseWaiters() {
        if (_continuation) [[likely]] {
            const std::coroutine_handle<> first = std::exchange(_continuation, nullptr);
            if (!_firstWaiter) [[likely]] {
                return first;
            }
            first.resume();
        }
        return _firstWaiter ? ReleaseLinkedWaiters() : std::noop_coroutine();
    }
    // Completion outside a coroutine (completion sources): runs every waiter now.
    void ResumeWaiters() {
        if (_continuation && !_firstWaiter) [[likely]] {
            std::exchange(_continuation, nullptr).resume(); // the state is not touched after
            return;
        }
        AddReference(); // a waiter may drop the last other count
        ReleaseWaiters().resume();
        Release();
    }

    void ThrowIfFailed() {
        _observed = true;
        if (_error) {
            std::rethrow_exception(_error);
        }
    }

    // The coroutine frame that completes this state, while it runs (null for a completion source's state
    // and once the frame has ended).
    PromiseBase* Frame() const { return _frame; }
    void SetFrame(PromiseBase* frame) { _frame = frame; }

private:
    void Link(TaskWaiter& waiter) {
        waiter._state = this;
        waiter._next = nullptr;
        if (_firstWaiter) {
            waiter._previous = _lastWaiter;
            _lastWaiter->_next = &waiter;
        } else {
            waiter._previous = nullptr;
            _firstWaiter = &waiter;
        }
        _lastWaiter = &waiter;
    }
    void Unlink(TaskWaiter& waiter) {
        if (waiter._previous) {
            waiter._previous->_next = waiter._next;
        } else {
            _firstWaiter = waiter._next;
        }
        if (waiter._next) {
            waiter._next->_previous = waiter._previous;
        } else {
            _lastWaiter = waiter._previous;
        }
        waiter._state = nullptr;
        waiter._previous = nullptr;
        waiter._next = nullptr;
    }

    // Runs what is left at the end: frees the callbacks still linked, reports an unobserved fault.
    void EndWithWaitersOrFault();
    void AddKeptContinuation(std::coroutine_handle<> handle);
    void RemoveKeptContinuation(std::coroutine_handle<> handle);
    std::coroutine_handle<> ReleaseLinkedWaiters();

    std::uint32_t _references = 1;
    TaskStatus _status = TaskStatus::Pending;
    bool _observed = false;
    DestroyFunction _destroy;
    std::exception_ptr _error;
    std::coroutine_handle<> _continuation; // ahead of the linked waiters
    TaskWaiter* _firstWaiter = nullptr;
    PromiseBase* _frame = nullptr;
    TaskWaiter* _lastWaiter; // while there is a first
};

// A counted reference to a task state.
template <class S> class TaskStatePtr {
public:
    TaskStatePtr() = default;
    // Shares `state` (takes a count of its own).
    explicit TaskStatePtr(S* state) noexcept : _state(state) {
        if (_state) {
            _state->AddReference();
        }
    }
    TaskStatePtr(const TaskStatePtr& other) noexcept : TaskStatePtr(other._state) {}
    TaskStatePtr(TaskStatePtr&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, S*> TaskStatePtr(const TaskStatePtr<U>& other)
    noexcept : TaskStatePtr(other.get()) {}
    TaskStatePtr& operator=(TaskStatePtr other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~TaskStatePtr() {
        if (_state) {
            _state->Release();
        }
    }

    // Takes over the count a new state starts with.
    static TaskStatePtr Adopt(S* state) noexcept {
        TaskStatePtr pointer;
        pointer._state = state;
        return pointer;
    }

    void reset() noexcept {
        if (S* state = std::exchange(_state, nullptr)) {
            state->Release();
        }
    }
    S* get() const noexcept { return _state; }
    S* operator->() const noexcept { return _state; }
    S& operator*() const noexcept { return *_state; }
    explicit operator bool() const noexcept { return _state != nullptr; }
    std::uint32_t use_count() const noexcept { return _state ? _state->ReferenceCount() : 0; }
    friend bool operator==(const TaskStatePtr& a, const TaskStatePtr& b) { return a._state == b._state; }

private:
    S* _state = nullptr;
};

template <class T> class TaskState : public TaskStateBase {
public:
    using TaskStateBase::TaskStateBase;
    template <class U> void SetValue(U&& value) {
        _value.emplace(std::forward<U>(value));
        SetSucceeded();
    }
    T& Value() { return *_value; }

private:
    std::optional<T> _value;
};

template <> class TaskState<void> : public TaskStateBase {
public:
    using TaskStateBase::TaskStateBase;
    void SetValue() { SetSucceeded(); }
};

// A task's state, in pooled memory: a coroutine's frame holds one count until it ends.
template <class T> class PooledTaskState final : public TaskState<T>, public PooledCoroutineFrame {
public:
    PooledTaskState() : TaskState<T>(&Destroy) {}

private:
    static void Destroy(TaskStateBase& state) noexcept {
        delete static_cast<PooledTaskState*>(static_cast<TaskState<T>*>(&state));
    }
};

template <class T> TaskStatePtr<TaskState<T>> MakeTaskState() {
    return TaskStatePtr<TaskState<T>>::Adopt(new PooledTaskState<T>());
}

template <class Inner> class ScopedAwaiter;

// Every coroutine frame joins the task scope current when it is created (engine/async/TaskScope.h), and
// each of its co_awaits is watched by that scope.
class PromiseBase {
public:
    PromiseBase() : _cell(TaskScope::Current()._cell) { ++_cell->References; }
    ~PromiseBase() { EndInScope(); }
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    std::suspend_never initial_suspend() noexcept { return {}; }

    template <class A> auto await_transform(A&& awaitable);

    // False once the scope has ended its tasks: a co_await then throws at once.
    bool IsScopeOpen() const { return !_cell->Canceled; }

private:
    template <class> friend class ScopedAwaiter;
    friend class engine::TaskScope;
    // After a resumption the task's scope is current until it suspends again or ends.
    void EnterSegment() {
        if (TaskScope* scope = _cell->Scope) {
            _segment.EnterLeft(*scope); // left when the task suspended
        }
    }
    void LeaveSegment() { _segment.Leave(); }
    void EndInScope() {
        _segment.Leave();
        if (--_cell->References == 0) [[unlikely]] {
            FreeScopeCell(*_cell);
        }
    }

    ScopeCell* _cell;
    ScopeEntryNode _segment;
};

} // namespace detail

namespace detail {

// True while the scope ends the suspended tasks of this thread as its frame loop goes: no unobserved
// fault is reported meanwhile.
bool IsShuttingDown();

template <class T> class TaskPromise;

// Ends the coroutine: the frame goes (its parameters with it), then the waiters run, the last one by
// symmetric transfer.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
        TaskStateBase* state = handle.promise().EndingState();
        state->AddReference(); // the frame gives its own up as it goes
        handle.destroy();
        std::coroutine_handle<> next = state->ReleaseWaiters();
        state->Release();
        return next;
    }
    void await_resume() const noexcept {}
};

// The state of a coroutine's task shares one block with the coroutine's frame: the state first, the frame
// after it. The frame holds a count of the state until its memory is given up (operator delete), and the
// block goes back when the last count does. Once the frame has ended its bytes are poisoned under
// AddressSanitizer, so a use of an ended frame is still reported while the task's handles live.
template <class T> class FramedTaskState final : public TaskState<T> {
public:
    explicit FramedTaskState(std::size_t blockSize) : TaskState<T>(&Destroy), _blockSize(blockSize) {}

    // Bytes before the frame, keeping the frame as aligned as the block.
    static constexpr std::size_t Bytes = (sizeof(FramedTaskState) + alignof(std::max_align_t) - 1) /
                                         alignof(std::max_align_t) * alignof(std::max_align_t);

    static FramedTaskState* OfFrame(void* frame) {
        return std::launder(reinterpret_cast<FramedTaskState*>(static_cast<char*>(frame) - Bytes));
    }
    void* Frame() { return reinterpret_cast<char*>(this) + Bytes; }

private:
    static void Destroy(TaskStateBase& state) noexcept {
        auto* self = static_cast<FramedTaskState*>(static_cast<TaskState<T>*>(&state));
        const std::size_t blockSize = self->_blockSize;
        self->~FramedTaskState();
        UnpoisonTaskMemory(self, blockSize);
        TaskFramePool::Deallocate(self, blockSize);
    }

    std::size_t _blockSize;
};

template <class T> class TaskPromiseCommon : public PromiseBase {
public:
    // Frames are never elided (g++): each comes from here, with its state in front.
    static void* operator new(std::size_t size) {
        const std::size_t blockSize = FramedTaskState<T>::Bytes + size;
        auto* state = ::new (TaskFramePool::Allocate(blockSize)) FramedTaskState<T>(blockSize);
        return state->Frame();
    }
    static void operator delete(void* frame, std::size_t size) noexcept {
        FramedTaskState<T>* state = FramedTaskState<T>::OfFrame(frame);
        PoisonTaskMemory(frame, size);
        state->SetFrame(nullptr);
        state->Release(); // the frame's count
    }

    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { _state->SetError(std::current_exception()); }
    // The frame's state, for whoever ends the coroutine (which destroys the frame before anything else).
    TaskStateBase* EndingState() { return _state; }

protected:
    // Called by the final promise type, whose address locates the frame.
    void AttachState(void* frame) {
        _state = FramedTaskState<T>::OfFrame(frame);
        _state->SetFrame(this);
    }
    TaskStatePtr<TaskState<T>> Share() { return TaskStatePtr<TaskState<T>>(_state); }
    FramedTaskState<T>* _state;
};

template <class T> class TaskPromise : public TaskPromiseCommon<T> {
public:
    TaskPromise() { this->AttachState(std::coroutine_handle<TaskPromise>::from_promise(*this).address()); }
    Task<T> get_return_object();
    template <class U = T> void return_value(U&& value) { this->_state->SetValue(std::forward<U>(value)); }
};

template <> class TaskPromise<void> : public TaskPromiseCommon<void> {
public:
    TaskPromise() { AttachState(std::coroutine_handle<TaskPromise>::from_promise(*this).address()); }
    Task<void> get_return_object();
    void return_void() { _state->SetValue(); }
};

template <class T, bool Move> struct TaskAwaiter {
    TaskStatePtr<TaskState<T>> state;
    std::coroutine_handle<> waiting; // while suspended

    TaskAwaiter(TaskStatePtr<TaskState<T>> s) : state(std::move(s)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (waiting) {
            state->RemoveContinuation(waiting); // the awaiting frame is destroyed before the task ended
        }
    }

    bool await_ready() const noexcept { return state->IsDone(); }
    void await_suspend(std::coroutine_handle<> handle) {
        state->AddContinuation(handle);
        waiting = handle;
    }
    // The coroutine that ends the awaited task, while it runs.
    PromiseBase* AwaitedFrame() const { return state->Frame(); }
    // The awaiting task's scope ended: stop waiting; the outcome is dropped.
    void Abandon() {
        if (state) {
            if (waiting) {
                state->RemoveContinuation(std::exchange(waiting, nullptr));
            }
            state->MarkObserved();
        }
    }
    decltype(auto) await_resume() {
        waiting = nullptr;
        state->ThrowIfFailed();
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (Move && std::is_move_constructible_v<T>) {
            // Only a handle nobody else shares may give its value away.
            if (state.use_count() == 1) {
                return T(std::move(state->Value()));
            }
            if constexpr (std::is_copy_constructible_v<T>) {
                return T(state->Value());
            } else {
                throw std::logic_error("A move-only task result can be taken by its only handle");
            }
        } else {
            return T(state->Value());
        }
    }
};

template <class A>
concept HasMemberCoAwait = requires(A&& awaitable) {
    std::forward<A>(awaitable).operator co_await();
};

// The awaiter of a co_await operand: what its operator co_await gives, or the operand itself.
template <class A> decltype(auto) AwaiterOf(A&& awaitable) {
    if constexpr (HasMemberCoAwait<A>) {
        return std::forward<A>(awaitable).operator co_await();
    } else {
        return std::forward<A>(awaitable);
    }
}

// One co_await of a task, watched by the task's scope. When the scope ends while it is suspended, the inner
// awaiter is abandoned (it unregisters from whatever would resume it) and the task resumes with
// OperationCanceledException. An awaiter used in a task must offer Abandon().
//
// A co_await of a pending task whose coroutine belongs to the same scope is not watched: that coroutine is
// itself suspended in the scope (or running, or awaiting another such task), so the scope's end reaches it,
// it ends, and its end resumes this task, which then sees the scope ended and throws as above. So the scope
// ends the awaited task first and its awaiter right after it, as a call stack unwinds.
template <class Inner> class ScopedAwaiter final : public ScopeWaitNode {
public:
    template <class A>
    ScopedAwaiter(A&& awaitable, PromiseBase& promise)
        : _inner(AwaiterOf(std::forward<A>(awaitable))), _promise(promise) {
        static_assert(
            requires(std::remove_reference_t<Inner> & inner) { inner.Abandon(); },
            "an awaiter used in a task must offer Abandon() (see engine/async/TaskScope.h)");
    }

    bool await_ready() {
        if (!_promise.IsScopeOpen()) {
            _ended = true;
            return true;
        }
        return _inner.await_ready();
    }

    template <class P> auto await_suspend(std::coroutine_handle<P> handle) {
        _suspended = true;
        if (!IsEndedThroughAwaitedTask()) {
            _handle = handle;
            WatchIn(*_promise._cell->Scope, &OnScopeEnded);
        }
        _promise.LeaveSegment();
        using Result = decltype(_inner.await_suspend(handle));
        if constexpr (std::is_same_v<Result, bool>) {
            const bool suspended = _inner.await_suspend(handle);
            if (!suspended) {
                _suspended = false;
                Unwatch();
                _promise.EnterSegment();
            }
            return suspended;
        } else {
            // The task may be resumed, and its frame gone, before this returns: nothing is touched after.
            return _inner.await_suspend(handle);
        }
    }

    decltype(auto) await_resume() {
        if (_suspended) {
            _promise.EnterSegment();
            if (!_ended && !_promise.IsScopeOpen()) {
                // Resumed by a completion after the scope ended (a task of the scope that caught the
                // cancellation and finished): the task does not go on either.
                _inner.Abandon();
                _ended = true;
            }
        }
        Unwatch();
        if (_ended) {
            throw TaskScopeEndedException();
        }
        return _inner.await_resume();
    }

private:
    static void OnScopeEnded(ScopeWaitNode& wait) {
        auto& self = static_cast<ScopedAwaiter&>(wait);
        self._inner.Abandon();
        self._ended = true;
        self._handle.resume();
    }

    bool IsEndedThroughAwaitedTask() const {
        if constexpr (requires(const std::remove_reference_t<Inner>& inner) { inner.AwaitedFrame(); }) {
            const PromiseBase* awaited = _inner.AwaitedFrame();
            return awaited && awaited->_cell == _promise._cell;
        } else {
            return false;
        }
    }

    Inner _inner;
    PromiseBase& _promise;
    std::coroutine_handle<> _handle; // while watched
    bool _suspended = false;
    bool _ended = false;
};

template <class A> auto PromiseBase::await_transform(A&& awaitable) {
    return ScopedAwaiter<decltype(AwaiterOf(std::forward<A>(awaitable)))>(std::forward<A>(awaitable), *this);
}
} // namespace detail

template <class T> class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(detail::TaskStatePtr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    bool IsValid() const { return static_cast<bool>(_state); }
    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Pending; }
    bool IsCompleted() const { return _state && _state->IsDone(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return _state ? _state->Error() : nullptr; }

    // The result of a finished task (rethrows its exception). Throws std::logic_error while pending.
    decltype(auto) Result() const {
        RequireDone();
        _state->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            return static_cast<T&>(_state->Value());
        }
    }

    // Lets the task run on its own; a failure (other than cancellation) goes to the unobserved handler.
    void Forget() const;

    // Marks the task's outcome as observed without looking at it.
    void MarkObserved() const {
        if (_state) {
            _state->MarkObserved();
        }
    }

    detail::TaskAwaiter<T, false> operator co_await() const& { return {_state}; }
    detail::TaskAwaiter<T, true> operator co_await() && { return {std::move(_state)}; }

    // Registers a callback run when the task ends (at once if it has). Does not observe the outcome.
    void OnCompleted(std::function<void()> callback) const;

    const detail::TaskStatePtr<detail::TaskState<T>>& State() const { return _state; }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = detail::MakeTaskState<T>();
        state->SetValue(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = detail::MakeTaskState<T>();
        state->SetError(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        return FromException(std::make_exception_ptr(OperationCanceledException()));
    }

private:
    void RequireDone() const {
        if (!IsCompleted()) {
            throw std::logic_error("Task result read before the task ended");
        }
    }
    detail::TaskStatePtr<detail::TaskState<T>> _state;
};

// A finished Task<void>.
Task<void> CompletedTask();

// Runs a coroutine lambda and keeps the lambda, with its captures, alive until the task ends. (Calling a
// capturing coroutine lambda on a temporary leaves the coroutine with dangling captures.)
template <class F> auto StartTask(F lambda) -> std::invoke_result_t<F&> {
    auto holder = std::make_shared<F>(std::move(lambda));
    auto task = (*holder)();
    task.OnCompleted([holder] {});
    return task;
}

template <class T> void Task<T>::Forget() const {
    if (!_state) {
        return;
    }
    _state->MarkObserved();
    if (_state->IsDone()) {
        if (_state->Status() == TaskStatus::Faulted) {
            ReportUnobservedException(_state->Error());
        }
        return;
    }
    _state->AddFaultReport();
}

template <class T> void Task<T>::OnCompleted(std::function<void()> callback) const {
    if (!_state) {
        return;
    }
    if (_state->IsDone()) {
        callback();
        return;
    }
    _state->AddCallback(std::move(callback));
}

namespace detail {

template <class T> Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->Share());
}

inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(Share());
}

} // namespace detail
} // namespace engine
