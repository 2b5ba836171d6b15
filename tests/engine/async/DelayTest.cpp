/*
 * Tests waits that end after some seconds, some frames or once a condition holds, and the
 * cancellation tokens that cut them short. The waits are called without naming a loop and advance
 * as the test steps its FrameLoop, so a 100 s delay costs no real time. Cancelling is different:
 * callbacks and waiting coroutines run inside the Cancel call, without a step.
 */
#include "engine/async/Delay.h"
#include "engine/async/CancellationToken.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
class DelayTest : public ::testing::Test {
protected:
    FrameLoop loop;
};
} // namespace

TEST_F(DelayTest, ClocksStopAsDocumented) {
    struct Case {
        const char* name;
        DelayClock clock;
        float timeScale;
        bool paused;
        bool completes;
    };
    // Scale 0 stops the scaled clock alone, and a pause stops the scaled and the unscaled one. The
    // realtime case sets both at once to show that neither holds it back.
    const Case cases[] = {
        {"scaled runs", DelayClock::Scaled, 1, false, true},
        {"scaled stops at scale 0", DelayClock::Scaled, 0, false, false},
        {"scaled stops while paused", DelayClock::Scaled, 1, true, false},
        {"unscaled ignores the scale", DelayClock::Unscaled, 0, false, true},
        {"unscaled stops while paused", DelayClock::Unscaled, 1, true, false},
        {"realtime runs while paused", DelayClock::Realtime, 0, true, true},
    };
    for (const auto& c : cases) {
        // Delay attaches to this loop and not to the fixture's older one, as this is the one being
        // stepped. A new loop per case also keeps scale and pause from carrying over to the next.
        FrameLoop local;
        local.Time().SetTimeScale(c.timeScale);
        local.SetApplicationPaused(c.paused);
        auto delay = Delay(1.0, c.clock);
        local.StepSeconds(1.0);
        EXPECT_EQ(delay.IsCompleted(), c.completes) << c.name;
    }
}

TEST_F(DelayTest, DelayEndsInTheFirstFrameThatReachesIt) {
    auto delay = Delay(0.5);
    int frames = 0;
    while (!delay.IsCompleted() && frames < 100) {
        loop.Step(0.1f);
        ++frames;
    }
    // Four steps reach 0.4 s and the fifth reaches 0.5 s. Reaching the time is enough; it need not
    // be passed.
    EXPECT_EQ(frames, 5);
}

TEST_F(DelayTest, NextFrameNeverEndsInTheFrameItStartedIn) {
    std::vector<std::int64_t> resumedAt;
    auto chain = StartTask([&]() -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            // From the second round on, this wait starts in the middle of a frame, just after the
            // previous one ended. It must last until the next frame, which gives 1, 2, 3 and not
            // three entries for frame 1.
            co_await NextFrame();
            resumedAt.push_back(loop.FrameCount());
        }
    });
    loop.StepFrames(5);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{1, 2, 3}));
    auto frames = DelayFrames(3);
    loop.StepFrames(2);
    EXPECT_FALSE(frames.IsCompleted());
    loop.Step();
    EXPECT_TRUE(frames.IsCompleted());
    // Zero frames is no wait at all: the task is complete without a step.
    EXPECT_TRUE(DelayFrames(0).IsCompleted());
}

TEST_F(DelayTest, WaitUntilResumesOneWaiterAtATime) {
    // Two senders wait for "no blocker"; the first to pass adds one, so the second must keep waiting.
    int blockers = 1;
    std::vector<std::string> passed;
    // The coroutines use the variables captured in this lambda object, so it has to outlive both
    // tasks. The name is passed by value and so lives in the coroutine itself.
    auto sender = [&](std::string name) -> Task<void> {
        co_await WaitUntil([&] { return blockers == 0; });
        passed.push_back(name);
        ++blockers;
    };
    auto first = sender("first");
    auto second = sender("second");
    loop.StepFrames(3);
    EXPECT_TRUE(passed.empty());
    blockers = 0;
    loop.Step();
    // The first sender resumes and raises blockers to 1 before the second one's condition is
    // tested. If the conditions were tested together and the senders resumed afterwards, both
    // would pass in this frame.
    EXPECT_EQ(passed, (std::vector<std::string>{"first"}));
    blockers = 0;
    loop.Step();
    EXPECT_EQ(passed, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DelayTest, WaitUntilIsTestedOncePerFrameFromTheNextTasksPhase) {
    int tests = 0;
    auto wait = WaitUntil([&] {
        ++tests;
        return tests == 3;
    });
    // The call itself does not test the condition; the first test comes with the first step.
    EXPECT_EQ(tests, 0);
    loop.StepFrames(5);
    // Tested in frames 1, 2 and 3. It holds in the third, so the two remaining frames do not test
    // it again.
    EXPECT_EQ(tests, 3);
    EXPECT_TRUE(wait.IsCompleted());
}

TEST_F(DelayTest, CancellationResumesAWaitAtOnce) {
    CancellationTokenSource source;
    bool canceled = false;
    auto waiter = StartTask([&]() -> Task<void> {
        try {
            co_await Delay(100, source.Token());
        } catch (const OperationCanceledException&) {
            canceled = true;
        }
    });
    loop.Step();
    source.Cancel();
    EXPECT_TRUE(canceled) << "resumed inside Cancel, not a frame later";
    EXPECT_TRUE(waiter.IsCompleted());

    auto late = Delay(1, source.Token());
    EXPECT_TRUE(late.IsCanceled()) << "an already-cancelled token fails without waiting";
    // Nothing awaits this task or takes its result, so its cancellation is marked as seen by hand.
    late.MarkObserved();
}

TEST_F(DelayTest, LinkedSourcesAndCancelAfterWallClock) {
    CancellationTokenSource parent;
    // A token that cannot be cancelled is accepted among the parents and has no effect; one
    // cancelled parent is enough.
    auto linked = CancellationTokenSource::CreateLinked({parent.Token(), CancellationToken::None()});
    EXPECT_FALSE(linked->IsCancellationRequested());
    parent.Cancel();
    EXPECT_TRUE(linked->IsCancellationRequested());

    CancellationTokenSource timed;
    timed.CancelAfter(1.0);
    loop.Time().SetTimeScale(0); // wall-clock, not game time
    loop.StepSeconds(0.9);
    EXPECT_FALSE(timed.IsCancellationRequested());
    // 0.9 s and 0.2 s make 1.1 s, past the limit of 1 s although the time scale is 0.
    loop.StepSeconds(0.2);
    EXPECT_TRUE(timed.IsCancellationRequested());
}

TEST_F(DelayTest, TokensAndRegistrations) {
    EXPECT_TRUE(CancellationToken::None().IsNone());
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    CancellationTokenSource source;
    std::vector<int> calls;
    auto first = source.Token().Register([&] { calls.push_back(1); });
    auto removed = source.Token().Register([&] { calls.push_back(2); });
    auto third = source.Token().Register([&] { calls.push_back(3); });
    removed.Dispose();
    source.Cancel();
    // The second Cancel does nothing: the remaining callbacks ran once, in the order they were
    // registered, and the disposed one was left out.
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    auto afterwards = source.Token().Register([&] { calls.push_back(4); });
    EXPECT_EQ(calls.back(), 4) << "runs at once on a cancelled token";
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}
