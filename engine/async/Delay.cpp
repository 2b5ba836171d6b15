/*
 * Implements the frame-loop waits as coroutines that each await one awaiter object. Suspending
 * puts that awaiter both in the frame loop's wait list and among the token's callbacks; whichever
 * of Fire and OnCanceled comes first detaches it from the other, then resumes the coroutine.
 * await_resume turns the outcome into a plain return or an OperationCanceledException. The awaiter
 * classes differ in what IsReady tests.
 */
#include "engine/async/Delay.h"

#include "engine/loop/FrameLoop.h"

namespace engine {
namespace detail {

void FrameLoopAwaiter::await_suspend(std::coroutine_handle<> handle) {
    _handle = handle;
    FrameLoop::Current().Waiters().Add(*this);
    _token.Register(static_cast<CancellationCallbackNode&>(*this));
}

void FrameLoopAwaiter::await_resume() {
    CancellationCallbackNode::Unregister();
    WaitNode::Unlink();
    // With an already cancelled token the coroutine did not suspend and both flags are false, so
    // the token itself is tested. Once _fired is set, a later cancellation no longer fails the
    // wait.
    if (_canceled || (!_fired && _token.IsCancellationRequested())) {
        throw OperationCanceledException();
    }
}

void FrameLoopAwaiter::Abandon() {
    CancellationCallbackNode::Unregister();
    WaitNode::Unlink();
}

void FrameLoopAwaiter::Fire() {
    // Unregistering must precede the resume, or a Cancel made by the resumed code could resume the
    // coroutine a second time.
    CancellationCallbackNode::Unregister();
    _fired = true;
    _handle.resume();
}

void FrameLoopAwaiter::OnCanceled() {
    WaitNode::Unlink();
    _canceled = true;
    _handle.resume();
}

namespace {

// Absorbs rounding in the clock: with a deadline of 1.0, a clock at 0.99999995 already counts as
// due instead of costing another frame.
constexpr double Tolerance = 1e-7;

double ClockNow(const TimeSource& time, DelayClock clock) {
    switch (clock) {
    case DelayClock::Scaled:
        return time.Time();
    case DelayClock::Unscaled:
        return time.UnscaledTime();
    case DelayClock::Realtime:
        return time.RealtimeSinceStartup();
    }
    return time.Time();
}

class DelayAwaiter final : public FrameLoopAwaiter {
public:
    DelayAwaiter(double seconds, DelayClock clock, CancellationToken token)
        : FrameLoopAwaiter(std::move(token)), _time(FrameLoop::Current().Time()), _clock(clock),
          _deadline(ClockNow(_time, clock) + seconds) {}
    bool IsReady() override { return ClockNow(_time, _clock) >= _deadline - Tolerance; }

private:
    const TimeSource& _time;
    DelayClock _clock;
    double _deadline;
};

class FrameCountAwaiter final : public FrameLoopAwaiter {
public:
    // _target reads _loop, so _loop must stay declared first. Started in frame 10 with `frames` 1,
    // the wait is ready from frame 11.
    FrameCountAwaiter(int frames, CancellationToken token)
        : FrameLoopAwaiter(std::move(token)), _loop(FrameLoop::Current()),
          _target(_loop.FrameCount() + frames) {}
    bool IsReady() override { return _loop.FrameCount() >= _target; }

private:
    const FrameLoop& _loop;
    std::int64_t _target;
};

class PredicateAwaiter final : public FrameLoopAwaiter {
public:
    PredicateAwaiter(std::function<bool()>& predicate, bool expected, CancellationToken token)
        : FrameLoopAwaiter(std::move(token)), _predicate(predicate), _expected(expected) {}
    bool IsReady() override { return _predicate() == _expected; }

private:
    // Refers to the parameter of WaitUntil or WaitWhile, which lives in the coroutine's frame and
    // so outlasts the wait.
    std::function<bool()>& _predicate;
    bool _expected;
};

} // namespace
} // namespace detail

Task<void> Delay(double seconds, CancellationToken token) {
    return Delay(seconds, DelayClock::Scaled, token);
}

Task<void> Delay(double seconds, DelayClock clock, CancellationToken token) {
    co_await detail::DelayAwaiter(seconds, clock, std::move(token));
}

Task<void> NextFrame(CancellationToken token) {
    co_await detail::FrameCountAwaiter(1, std::move(token));
}

Task<void> DelayFrames(int frames, CancellationToken token) {
    // Tested before the frame count, so a cancelled token fails the task even when `frames` is 0.
    token.ThrowIfCancellationRequested();
    if (frames <= 0) {
        co_return;
    }
    co_await detail::FrameCountAwaiter(frames, std::move(token));
}

Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    co_await detail::PredicateAwaiter(predicate, true, std::move(token));
}

Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    co_await detail::PredicateAwaiter(predicate, false, std::move(token));
}

} // namespace engine
