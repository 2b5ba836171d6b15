/*
 * Drives a FrameLoop by hand, so frames, clocks and posted work advance only when a test steps
 * them. Hooks, events and posted callbacks append to a vector, and the tests compare the whole
 * sequence, which catches wrong order as well as extra or absent calls.
 */
#include "engine/loop/FrameLoop.h"
#include "engine/async/Delay.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

TEST(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
    FrameLoop loop;
    loop.Time().SetFixedDeltaTime(0.01f);
    std::vector<std::string> trace;
    // The hooks are added out of phase order, so the expected trace can't come from the order of
    // registration.
    loop.AddHook(FramePhase::EndOfFrame, [&] { trace.push_back("end"); });
    loop.AddHook(FramePhase::LateUpdate, [&] { trace.push_back("late"); });
    loop.AddHook(FramePhase::ServiceTick, [&] { trace.push_back("tick"); });
    loop.AddHook(FramePhase::Update, [&] { trace.push_back("update"); });
    loop.AddHook(FramePhase::FixedUpdate, [&] { trace.push_back("fixed"); });
    loop.AddHook(FramePhase::Input, [&] { trace.push_back("input"); });
    loop.Post([&] { trace.push_back("posted"); });
    // The task runs to NextFrame at once and waits there; the next Step resumes it between the
    // service tick and late update.
    auto wait = StartTask([&]() -> Task<void> {
        co_await NextFrame();
        trace.push_back("tasks");
    });
    // A frame of 0.02 seconds holds two fixed steps of 0.01, hence the two "fixed" entries.
    loop.Step(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"posted", "input", "fixed", "fixed", "update", "tick", "tasks",
                                               "late", "end"}));
}

TEST(FrameLoopTest, HooksAddedOrRemovedDuringAPhase) {
    FrameLoop loop;
    std::vector<std::string> trace;
    // Captured by reference because the id exists only after the first hook has been added.
    FrameLoop::HookId second = 0;
    loop.AddHook(FramePhase::Update, [&] {
        trace.push_back("first");
        // Removal takes effect within the running phase, so "second" never runs; an added hook
        // waits for the next frame. The size check adds it only once.
        loop.RemoveHook(second);
        if (trace.size() == 1) {
            loop.AddHook(FramePhase::Update, [&] { trace.push_back("added"); });
        }
    });
    second = loop.AddHook(FramePhase::Update, [&] { trace.push_back("second"); });
    loop.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    loop.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(FrameLoopTest, ClocksAdvanceWithTheFrames) {
    FrameLoop loop;
    loop.Time().SetTimeScale(0.5f);
    // Ten frames of 0.1 make 1.0 unscaled second and, at scale 0.5, 0.5 scaled seconds.
    loop.StepFrames(10, 0.1f);
    EXPECT_EQ(loop.FrameCount(), 10);
    EXPECT_NEAR(loop.Time().UnscaledTime(), 1.0, 1e-6);
    EXPECT_NEAR(loop.Time().Time(), 0.5, 1e-6);
    EXPECT_NEAR(loop.Time().DeltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(loop.Time().RealtimeSinceStartup(), 1.0, 1e-6);

    const DateTime before = loop.Time().UtcNow();
    loop.StepSeconds(60, 0.5f);
    EXPECT_EQ((loop.Time().UtcNow() - before).TotalSeconds(), 60);
}

TEST(FrameLoopTest, PauseAndFocusEventsFireOnChangeOnly) {
    FrameLoop loop;
    std::vector<std::string> trace;
    loop.ApplicationPauseChanged().Subscribe(
        [&](FrameLoop*, const ApplicationStateArgs& a) { trace.push_back(a.Value ? "paused" : "resumed"); });
    loop.ApplicationFocusChanged().Subscribe(
        [&](FrameLoop*, const ApplicationStateArgs& a) { trace.push_back(a.Value ? "focus" : "blur"); });
    loop.SetApplicationPaused(true);
    // Repeats the current state, so no event follows.
    loop.SetApplicationPaused(true);
    loop.SetApplicationFocus(false);
    loop.SetApplicationPaused(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"paused", "blur", "resumed"}));
}

TEST(FrameLoopTest, PostedWorkFromOtherThreadsRunsOnTheLoop) {
    FrameLoop loop;
    std::vector<int> order;
    std::thread poster([target = loop.GetPostTarget()]() mutable {
        for (int i = 0; i < 100; ++i) {
            target.Post([] {});
        }
    });
    poster.join();
    for (int i = 0; i < 3; ++i) {
        loop.Post([&order, i] { order.push_back(i); });
    }
    // The work is already queued, so the wait succeeds before any frame runs.
    EXPECT_TRUE(loop.WaitForPostedWork(1));
    loop.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

    auto target = loop.GetPostTarget();
    {
        FrameLoop gone;
        // The target outlives its loop here; work posted through it must be dropped.
        target = gone.GetPostTarget();
    }
    target.Post([] { FAIL() << "posted to a loop that is gone"; });
}

TEST(FrameLoopTest, CurrentIsTheNewestLoopOfTheThread) {
    EXPECT_EQ(FrameLoop::TryCurrent(), nullptr);
    EXPECT_THROW(FrameLoop::Current(), std::logic_error);
    FrameLoop loop;
    EXPECT_EQ(&FrameLoop::Current(), &loop);
}
