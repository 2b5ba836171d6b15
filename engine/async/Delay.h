#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/WaitList.h"

#include <functional>

// Frame-loop waits. Each resumes inside the Tasks phase of the current thread's frame loop, in
// registration order, and takes an optional cancellation token: cancelling resumes the wait at once
// (inside Cancel) with OperationCanceledException. A wait started with an already-cancelled token fails
// without suspending.
namespace engine {

enum class DelayClock {
    Scaled,   // game time: stops while the time scale is 0 or the application is paused
    Unscaled, // frame time without the time scale; stops while paused
    Realtime, // wall-clock time
};

// Ends in the first frame whose clock has advanced by `seconds` since the call.
Task<void> Delay(double seconds, CancellationToken token = {});
Task<void> Delay(double seconds, DelayClock clock, CancellationToken token = {});
// Ends in the next frame (frame count + 1), never in the frame it was started in.
Task<void> NextFrame(CancellationToken token = {});
// Ends when the frame count has advanced by `frames`; 0 ends at once.
Task<void> DelayFrames(int frames, CancellationToken token = {});
// Tests the predicate once per frame, starting with the next Tasks phase, without a time limit.
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

namespace detail {

class FrameLoopAwaiter : public WaitNode, public CancellationCallbackNode {
public:
    explicit FrameLoopAwaiter(CancellationToken token) : _token(std::move(token)) {}
    bool await_ready() const { return _token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();
    void Fire() override;
    void OnCanceled() override;
    // Leaves the frame loop and the token without resuming.
    void Abandon();

private:
    CancellationToken _token;
    std::coroutine_handle<> _handle;
    bool _fired = false;
    bool _canceled = false;
};

} // namespace detail
} // namespace engine
