#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

template <class T> class AsyncStream;
template <class T> class AsyncStreamWriter;

namespace detail {
template <class T> struct AsyncStreamState {
    std::function<Task<void>(AsyncStreamWriter<T>, CancellationToken)>* producer = nullptr;
    std::unique_ptr<CancellationTokenSource> stop;
    bool started = false;
    bool finished = false;
    bool stopping = false;
    std::optional<T> current;
    std::shared_ptr<TaskCompletionSource<bool>> pending;
    std::coroutine_handle<> producerHandle;
    Task<void> producerTask;
};
} // namespace detail

// Given to a stream's producer: YieldAsync hands one item to the consumer and waits until the consumer
// asks for the next one.
template <class T> class AsyncStreamWriter {
public:
    struct YieldAwaiter {
        std::shared_ptr<detail::AsyncStreamState<T>> state;
        T item;
        bool await_ready() const { return state->stopping; }
        void await_suspend(std::coroutine_handle<> handle) {
            state->current.emplace(std::move(item));
            state->producerHandle = handle;
            auto pending = std::exchange(state->pending, nullptr);
            pending->TrySetResult(true); // may resume the consumer, which may pull again at once
        }
        void await_resume() const {
            if (state->stopping) {
                throw OperationCanceledException();
            }
        }
        // The producer's scope ended: nothing resumes it any more.
        void Abandon() { state->producerHandle = nullptr; }
    };

    YieldAwaiter YieldAsync(T item) const { return YieldAwaiter{_state, std::move(item)}; }

private:
    template <class> friend class AsyncStream;
    explicit AsyncStreamWriter(std::shared_ptr<detail::AsyncStreamState<T>> state)
        : _state(std::move(state)) {}
    std::shared_ptr<detail::AsyncStreamState<T>> _state;
};

// A lazy stream pulled one item at a time. The producer (a coroutine writing through an
// AsyncStreamWriter) starts at the first MoveNextAsync: nothing runs before the first pull. Each
// enumerator runs the producer anew. The token given to GetAsyncEnumerator reaches the producer, linked
// with the enumerator's own stop: disposing the enumerator cancels the producer's waits and makes its
// pending YieldAsync throw OperationCanceledException.
template <class T> class AsyncStream {
public:
    using Producer = std::function<Task<void>(AsyncStreamWriter<T>, CancellationToken)>;

    explicit AsyncStream(Producer producer) : _producer(std::make_shared<Producer>(std::move(producer))) {}

    class Enumerator {
    public:
        Enumerator(Enumerator&&) noexcept = default;
        Enumerator& operator=(Enumerator&&) noexcept = default;
        ~Enumerator() {
            if (_state) {
                Stop();
            }
        }

        // True with Current() set to the next item; false when the producer has ended. The producer's
        // exception propagates here.
        Task<bool> MoveNextAsync() {
            auto state = _state;
            if (state->finished) {
                return Task<bool>::FromResult(false);
            }
            if (state->pending) {
                throw std::logic_error("MoveNextAsync called while a pull is pending");
            }
            auto pending = std::make_shared<TaskCompletionSource<bool>>();
            state->pending = pending;
            if (!state->started) {
                state->started = true;
                state->producerTask = (*state->producer)(AsyncStreamWriter<T>(state), state->stop->Token());
                std::weak_ptr<detail::AsyncStreamState<T>> weak = state;
                state->producerTask.OnCompleted([weak] {
                    if (auto s = weak.lock()) {
                        OnProducerEnded(*s);
                    }
                });
            } else if (state->producerHandle) {
                std::exchange(state->producerHandle, nullptr).resume();
            }
            return pending->GetTask();
        }

        const T& Current() const { return *_state->current; }

        // Stops the producer and waits for it to end.
        Task<void> DisposeAsync() {
            auto state = _state;
            Stop();
            if (state->producerTask.IsValid() && !state->producerTask.IsCompleted()) {
                try {
                    co_await state->producerTask;
                } catch (const OperationCanceledException&) {
                }
            }
        }

    private:
        friend class AsyncStream;
        Enumerator(std::shared_ptr<Producer> producer, CancellationToken token)
            : _producer(std::move(producer)), _state(std::make_shared<detail::AsyncStreamState<T>>()) {
            _state->producer = _producer.get();
            _state->stop = CancellationTokenSource::CreateLinked({token});
        }

        static void OnProducerEnded(detail::AsyncStreamState<T>& state) {
            state.finished = true;
            state.producerTask.MarkObserved();
            if (auto pending = std::exchange(state.pending, nullptr)) {
                if (auto error = state.producerTask.Exception(); error && !state.stopping) {
                    pending->TrySetException(error);
                } else {
                    pending->TrySetResult(false);
                }
            }
        }

        void Stop() {
            auto state = _state;
            if (state->finished || state->stopping) {
                return;
            }
            state->stopping = true;
            state->stop->Cancel();
            if (state->producerHandle) {
                std::exchange(state->producerHandle, nullptr).resume();
            }
            if (!state->started) {
                state->finished = true;
            }
        }

        std::shared_ptr<Producer> _producer;
        std::shared_ptr<detail::AsyncStreamState<T>> _state;
    };

    Enumerator GetAsyncEnumerator(CancellationToken token = {}) const { return Enumerator(_producer, token); }

private:
    std::shared_ptr<Producer> _producer;
};

// Pulls every item of `stream` and calls `action` on it.
template <class T, class F>
Task<void> ForEachAsync(AsyncStream<T> stream, F action, CancellationToken token = {}) {
    auto enumerator = stream.GetAsyncEnumerator(token);
    while (co_await enumerator.MoveNextAsync()) {
        action(enumerator.Current());
    }
    co_await enumerator.DisposeAsync();
}

} // namespace engine
