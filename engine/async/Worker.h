#pragma once

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/FrameLoop.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace engine {

namespace detail {
// Runs `job` on a worker thread (a small pool that lives until the process ends).
void SubmitToWorker(std::function<void()> job);
bool WorkerThreadsAvailable();
} // namespace detail

// Where the platform has no threads, RunOnWorker runs its function in place.
void SetWorkerThreadsAvailable(bool available);

// Runs `fn` on a worker thread; the task resumes on the frame loop's thread, in the Posted phase of a
// later frame. `fn` must not touch main-thread state. Runs in place when threads are unavailable.
template <class F, class R = std::invoke_result_t<F>> Task<R> RunOnWorker(F fn) {
    auto source = std::make_shared<TaskCompletionSource<R>>();
    if (!detail::WorkerThreadsAvailable()) {
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                source->TrySetResult();
            } else {
                source->TrySetResult(fn());
            }
        } catch (...) {
            source->TrySetException(std::current_exception());
        }
        return source->GetTask();
    }
    auto target = FrameLoop::Current().GetPostTarget();
    detail::SubmitToWorker([fn = std::move(fn), source, target]() mutable {
        std::exception_ptr error;
        std::shared_ptr<std::optional<std::conditional_t<std::is_void_v<R>, bool, R>>> value =
            std::make_shared<std::optional<std::conditional_t<std::is_void_v<R>, bool, R>>>();
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                value->emplace(true);
            } else {
                value->emplace(fn());
            }
        } catch (...) {
            error = std::current_exception();
        }
        // The source is moved on, not shared: its task's state is counted on the frame loop's thread only.
        target.Post([source = std::move(source), value, error] {
            if (error) {
                source->TrySetException(error);
            } else if constexpr (std::is_void_v<R>) {
                source->TrySetResult();
            } else {
                source->TrySetResult(std::move(**value));
            }
        });
    });
    return source->GetTask();
}

} // namespace engine
