/*
 * Passes items from writers to one reader, through a queue or directly into a suspended read. A
 * read first tries to finish at once from its token, the queue or the completion; failing that, it
 * parks its awaiter in the shared state, where a write, completion, timeout or cancellation ends
 * it. While a reader is parked the queue is empty, so a direct hand-over cannot overtake queued
 * items. Operations that resume a reader do so synchronously, which means the caller's code may be
 * re-entered before they return.
 */
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/WaitList.h"
#include "engine/loop/FrameLoop.h"

#include <deque>
#include <memory>
#include <optional>

namespace engine {

// An unbounded single-reader channel for the main thread. Writes never block; a waiting read is resumed
// synchronously by the write that feeds it. A read that times out or is cancelled takes nothing: the next
// item stays for the next read. Reading a completed, empty channel throws ChannelClosedException (or the
// completion's error).
template <class T> class Channel {
    struct State;

public:
    Channel() : _state(std::make_shared<State>()) {}
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool TryWrite(T item) {
        // The resumed reader may destroy the channel, so a local reference keeps the state alive
        // through the call.
        auto state = _state;
        if (state->completed) {
            return false;
        }
        if (state->reader) {
            // Cleared before delivery, so that the resumed code finds the slot free and can read
            // again at once.
            ReadAwaiter* reader = std::exchange(state->reader, nullptr);
            reader->Deliver(std::move(item));
            return true;
        }
        state->items.push_back(std::move(item));
        return true;
    }

    // No more items; a pending read ends with ChannelClosedException (or `error`).
    void Complete(std::exception_ptr error = nullptr) {
        auto state = _state;
        if (state->completed) {
            return;
        }
        // Set before the reader is resumed, so a read or write it makes straight away already sees
        // the channel as closed. Later calls return early, which keeps the first error.
        state->completed = true;
        state->error = error;
        if (state->reader) {
            std::exchange(state->reader, nullptr)->Close();
        }
    }

    bool IsCompleted() const { return _state->completed; }
    std::size_t Count() const { return _state->items.size(); }

    // Never waits, and false does not tell an empty channel from a completed one. Items queued
    // before completion can still be taken.
    bool TryRead(T& item) {
        if (_state->items.empty()) {
            return false;
        }
        item = std::move(_state->items.front());
        _state->items.pop_front();
        return true;
    }

    // Throws std::logic_error when another read is already waiting.
    Task<T> ReadAsync(CancellationToken token = {}) { return Read(_state, -1, std::move(token)); }
    // As ReadAsync, failing with TimeoutException after `seconds` of scaled game time.
    Task<T> ReadAsync(double timeoutSeconds, CancellationToken token = {}) {
        return Read(_state, timeoutSeconds, std::move(token));
    }

private:
    // One pending read, listed in up to three places: the state's reader slot, the frame loop's
    // waiters and the token's callbacks. Whichever event comes first ends the read with either
    // _item or _error set.
    class ReadAwaiter : public detail::WaitNode, public detail::CancellationCallbackNode {
    public:
        ReadAwaiter(std::shared_ptr<State> state, double timeoutSeconds, CancellationToken token)
            : _state(std::move(state)), _timeoutSeconds(timeoutSeconds), _token(std::move(token)) {}
        // Covers a coroutine destroyed while waiting: a later write then queues its item instead
        // of using a dangling pointer. The comparison matters for a rejected second read, which
        // must not evict the first.
        ~ReadAwaiter() override {
            if (_state->reader == this) {
                _state->reader = nullptr;
            }
        }
        bool await_ready() {
            // Checked before the queue, so a cancelled read takes no item even when one is ready.
            if (_token.IsCancellationRequested()) {
                _error = std::make_exception_ptr(OperationCanceledException());
                return true;
            }
            // Checked before completion, so a closed channel still drains: after writes of 1 and 2
            // and then Complete, reads give 1, 2 and then the error.
            if (!_state->items.empty()) {
                _item.emplace(std::move(_state->items.front()));
                _state->items.pop_front();
                return true;
            }
            if (_state->completed) {
                _error = _state->error ? _state->error : std::make_exception_ptr(ChannelClosedException());
                return true;
            }
            if (_state->reader) {
                _error = std::make_exception_ptr(std::logic_error("A channel has a single reader"));
                return true;
            }
            return false;
        }
        void await_suspend(std::coroutine_handle<> handle) {
            _handle = handle;
            _state->reader = this;
            // A negative timeout means no deadline, which is how the overload without a timeout
            // gets here with -1.
            if (_timeoutSeconds >= 0) {
                FrameLoop& loop = FrameLoop::Current();
                _time = &loop.Time();
                _deadline = _time->Time() + _timeoutSeconds;
                loop.Waiters().Add(*this);
            }
            // Comes last because registering with a cancelled token calls OnCanceled at once, and
            // that needs the handle and reader slot already set.
            _token.Register(static_cast<detail::CancellationCallbackNode&>(*this));
        }
        T await_resume() {
            if (_error) {
                std::rethrow_exception(_error);
            }
            return std::move(*_item);
        }
        void Deliver(T item) {
            _item.emplace(std::move(item));
            Resume();
        }
        void Close() {
            _error = _state->error ? _state->error : std::make_exception_ptr(ChannelClosedException());
            Resume();
        }
        // Gives up the read without resuming: the next item stays for the next read.
        void Abandon() {
            if (_state->reader == this) {
                _state->reader = nullptr;
            }
            detail::WaitNode::Unlink();
            detail::CancellationCallbackNode::Unregister();
        }
        // The tolerance absorbs rounding in the sum: 0.1 + 0.2 gives a deadline slightly above
        // 0.3, yet a clock reading 0.3 still counts as reached.
        bool IsReady() override { return _time->Time() >= _deadline - 1e-7; }
        void Fire() override {
            _error = std::make_exception_ptr(TimeoutException());
            Resume();
        }
        void OnCanceled() override {
            _error = std::make_exception_ptr(OperationCanceledException());
            Resume();
        }

    private:
        // Leaves all three places before resuming, so a losing event cannot resume the coroutine
        // again. The resume is last because it may destroy this awaiter.
        void Resume() {
            if (_state->reader == this) {
                _state->reader = nullptr;
            }
            detail::WaitNode::Unlink();
            detail::CancellationCallbackNode::Unregister();
            _handle.resume();
        }
        std::shared_ptr<State> _state;
        double _timeoutSeconds;
        double _deadline = 0;
        const TimeSource* _time = nullptr;
        CancellationToken _token;
        std::coroutine_handle<> _handle;
        std::optional<T> _item;
        std::exception_ptr _error;
    };

    struct State {
        std::deque<T> items;
        bool completed = false;
        std::exception_ptr error;
        ReadAwaiter* reader = nullptr;
    };

    // Holds the state by value in the coroutine frame, so a pending read does not depend on the
    // Channel object staying alive.
    static Task<T> Read(std::shared_ptr<State> state, double timeoutSeconds, CancellationToken token) {
        co_return co_await ReadAwaiter(std::move(state), timeoutSeconds, std::move(token));
    }

    std::shared_ptr<State> _state;
};

} // namespace engine
