/*
 * Checks how coroutine tasks start, wait, resume and report their outcome. A test usually starts a
 * task that waits on a completion source, then completes that source and compares what the
 * coroutine recorded with the order expected. Completion resumes waiters inside the call that sets
 * the outcome, so most tests need no frame step; the timeout tests and the shutdown test drive the
 * frame loop. Cancelling a scope, or destroying the loop, also resumes waiting tasks, but with a
 * cancellation thrown at their wait.
 */
#include "engine/async/Task.h"
#include "engine/async/Combinators.h"
#include "engine/async/Delay.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScope.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    // Declared before the trace, so it is destroyed after it: a task still waiting on the loop
    // when a test ends is resumed once the trace is gone and must not write to it.
    FrameLoop loop;
    std::vector<std::string> trace;
};

// The name and the gate are taken by value and live in the coroutine frame across the wait. The
// trace is a reference, so it has to outlive the task.
Task<int> Traced(std::vector<std::string>& trace, std::string name, Task<void> gate, int value) {
    trace.push_back(name + " start");
    co_await gate;
    trace.push_back(name + " end");
    co_return value;
}

} // namespace

TEST_F(TaskTest, RunsSynchronouslyUntilItsFirstSuspension) {
    TaskCompletionSource<> gate;
    auto task = Traced(trace, "a", gate.GetTask(), 1);
    trace.push_back("after call");
    EXPECT_EQ(trace, (std::vector<std::string>{"a start", "after call"}));
    EXPECT_FALSE(task.IsCompleted());

    // Resumes the task before returning, which is why the trace can be checked on the next line
    // without stepping the loop.
    gate.SetResult();
    EXPECT_EQ(trace.back(), "a end");
    EXPECT_EQ(task.Result(), 1);
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesSynchronously) {
    // The gate is already complete, so the wait does not suspend and the task has ended with 5
    // when the call returns. The outer task likewise runs straight through to 5 * 2 = 10.
    auto inner = Traced(trace, "inner", CompletedTask(), 5);
    ASSERT_TRUE(inner.IsCompleted());
    auto outer = StartTask([&]() -> Task<int> {
        int v = co_await inner;
        trace.push_back("outer got " + std::to_string(v));
        co_return v * 2;
    });
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.Result(), 10);
    EXPECT_EQ(trace.back(), "outer got 5");
}

TEST_F(TaskTest, ExceptionsPropagateToTheAwaiter) {
    TaskCompletionSource<int> source;
    auto outer = StartTask([&]() -> Task<std::string> {
        try {
            co_await source.GetTask();
        } catch (const std::runtime_error& e) {
            co_return std::string("caught ") + e.what();
        }
        // Reached only if the wait returns instead of throwing, so the returned text tells the two
        // paths apart.
        co_return "no error";
    });
    source.SetException(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(outer.Result(), "caught boom");
}

TEST_F(TaskTest, WaitersResumeInTheOrderTheyStartedWaiting) {
    TaskCompletionSource<> gate;
    auto task = gate.GetTask();
    auto waiter = [&](std::string name) -> Task<void> {
        co_await task;
        trace.push_back(name);
    };
    auto a = waiter("first");
    auto b = waiter("second");
    auto c = waiter("third");
    gate.SetResult();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "third"}));
}

// Coroutines and callbacks run in the order they started waiting, also when waiters leave before the end
// (the first waiter's place and a later one's) and others come after them.
TEST_F(TaskTest, WaitersOfEveryKindKeepTheirOrderWhenSomeLeaveBeforeTheEnd) {
    TaskCompletionSource<> gate;
    auto task = gate.GetTask();
    auto waiter = [&](std::string name) {
        // The task handle is copied when the waiter is started, not when the helper is defined.
        // Reassigning the outer variable later therefore redirects new waiters and leaves the
        // earlier ones on their old task.
        return StartTask([&trace = trace, task, name]() -> Task<void> {
            try {
                co_await task;
                trace.push_back(name);
            } catch (const OperationCanceledException&) {
                // The cancellation is swallowed here, so a waiter that leaves still ends normally
                // and its place in the trace shows when it left.
                trace.push_back(name + " left");
            }
        });
    };
    TaskScope firstScope;
    TaskScope secondScope;
    Task<void> first;
    Task<void> second;
    {
        TaskScope::Entry entry(firstScope);
        first = waiter("first");
    }
    // Queued between the two scoped waiters, so the order is first, callback, second. Removing
    // first, adding third, removing second and adding fourth leaves callback, third, fourth for
    // the gate to run.
    task.OnCompleted([&] { trace.push_back("callback"); });
    {
        TaskScope::Entry entry(secondScope);
        second = waiter("second");
    }
    // Takes out the head of the queue; the second scope's cancellation further down takes out an
    // entry with neighbours on both sides.
    firstScope.Cancel();
    auto third = waiter("third");
    secondScope.Cancel();
    auto fourth = waiter("fourth");
    gate.SetResult();
    EXPECT_EQ(trace, (std::vector<std::string>{"first left", "second left", "callback", "third", "fourth"}));

    // With every waiter gone, the next one waits first again.
    trace.clear();
    TaskCompletionSource<> nextGate;
    task = nextGate.GetTask();
    TaskScope thirdScope;
    Task<void> leaving;
    {
        TaskScope::Entry entry(thirdScope);
        leaving = waiter("leaving");
    }
    // Removes the sole waiter, so fifth joins an emptied queue and sixth must still line up behind
    // it.
    thirdScope.Cancel();
    auto fifth = waiter("fifth");
    auto sixth = waiter("sixth");
    nextGate.SetResult();
    EXPECT_EQ(trace, (std::vector<std::string>{"leaving left", "fifth", "sixth"}));
    EXPECT_TRUE(sixth.IsCompletedSuccessfully());
}

// A waiter that stops waiting while an earlier waiter of the same task runs (its scope ended meanwhile)
// is not resumed a second time by that completion.
TEST_F(TaskTest, AWaiterThatLeavesWhileAnEarlierOneRunsIsNotResumedAgain) {
    TaskCompletionSource<> gate;
    auto task = gate.GetTask();
    TaskScope second;
    int resumed = 0;
    auto first = StartTask([&]() -> Task<void> {
        co_await task;
        // Runs inside the gate's completion, while the later task is still waiting on the same
        // gate. The cancellation resumes that task right here, before the completion reaches its
        // turn.
        second.Cancel();
    });
    Task<void> later;
    {
        TaskScope::Entry entry(second);
        later = StartTask([&]() -> Task<void> {
            try {
                co_await task;
            } catch (const OperationCanceledException&) {
            }
            // Placed after the catch so that it counts a resumption of either kind, normal or
            // cancelled.
            ++resumed;
        });
    }
    gate.SetResult();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(later.IsCompletedSuccessfully());
    EXPECT_EQ(resumed, 1);
}

// A finished task's outcome stays readable through every handle while the task has left its scope, and a
// completion source's task outlives the source.
TEST_F(TaskTest, AFinishedTaskLeavesItsScopeAndItsHandlesKeepTheOutcome) {
    TaskScope scope;
    Task<std::string> copy;
    TaskCompletionSource<int> source;
    {
        TaskScope::Entry entry(scope);
        auto task =
            StartTask([&]() -> Task<std::string> { co_return std::to_string(co_await source.GetTask()); });
        // The second handle outlives the block, while the local one goes at its end, so the result
        // read below comes through the copy alone.
        copy = task;
        EXPECT_EQ(scope.TaskCount(), 1u);
        EXPECT_EQ(scope.SuspendedCount(), 1u);
    }
    source.SetResult(3);
    EXPECT_EQ(scope.TaskCount(), 0u);
    EXPECT_EQ(scope.SuspendedCount(), 0u);
    EXPECT_EQ(copy.Result(), "3");
    auto awaiter = StartTask([&]() -> Task<std::string> { co_return co_await copy + "!"; });
    EXPECT_EQ(awaiter.Result(), "3!");
    EXPECT_EQ(copy.Result(), "3") << "awaiting a shared handle copies the result";

    auto parameter = std::make_shared<int>(1);
    auto holder = [](std::shared_ptr<int> kept, Task<int> gate) -> Task<int> {
        co_return *kept + co_await gate;
    };
    TaskCompletionSource<int> gate;
    auto held = holder(parameter, gate.GetTask());
    // One reference is the test's own and the other is the parameter held in the suspended
    // coroutine's frame.
    EXPECT_EQ(parameter.use_count(), 2);
    gate.SetResult(1);
    EXPECT_EQ(parameter.use_count(), 1) << "a task's parameters go when it ends, though a handle stays";
    EXPECT_EQ(held.Result(), 2);

    Task<int> orphan;
    {
        TaskCompletionSource<int> gone;
        orphan = gone.GetTask();
        gone.SetResult(8);
    }
    EXPECT_EQ(orphan.Result(), 8);
}

TEST_F(TaskTest, UnobservedFailuresGoToTheHandlerButCancellationDoesNot) {
    std::vector<std::string> reported;
    // The handler writes to a local vector, so it has to be replaced before that vector goes out
    // of scope.
    SetUnobservedExceptionHandler([&](std::exception_ptr e) { reported.push_back(DescribeException(e)); });
    auto fails = [](std::exception_ptr e, Task<void> gate) -> Task<void> {
        // Waiting first delays the failure until the handles have been forgotten, dropped or kept,
        // so each case is settled before anything is thrown.
        co_await gate;
        std::rethrow_exception(e);
    };
    TaskCompletionSource<> gate;

    fails(std::make_exception_ptr(std::runtime_error("forgotten")), gate.GetTask()).Forget();
    { auto dropped = fails(std::make_exception_ptr(std::runtime_error("dropped")), gate.GetTask()); }
    fails(std::make_exception_ptr(OperationCanceledException()), gate.GetTask()).Forget();
    auto observed = fails(std::make_exception_ptr(std::runtime_error("observed")), gate.GetTask());
    EXPECT_TRUE(reported.empty());

    gate.SetResult();
    EXPECT_TRUE(observed.IsFaulted());
    EXPECT_THROW(observed.Result(), std::runtime_error);
    // Releases the last handle while the handler is still installed. Had reading the result not
    // counted as observing the failure, this would add a third report.
    observed = Task<void>();
    SetUnobservedExceptionHandler(nullptr);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported[0].find("forgotten"), std::string::npos);
    EXPECT_NE(reported[1].find("dropped"), std::string::npos);
}

TEST_F(TaskTest, DefaultUnobservedHandlerLogsAtExceptionLevel) {
    ScopedLogCapture capture;
    // The task has already failed when it is forgotten, so the report comes at once. The test
    // depends on no custom handler being installed, which is why the others reset theirs to null.
    Task<void>::FromException(std::make_exception_ptr(std::runtime_error("lost"))).Forget();
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "lost"));
}

TEST_F(TaskTest, WhenAllEndsWithTheLastAndRaisesTheFirstFailureInListOrder) {
    TaskCompletionSource<int> a, b, c;
    auto all = WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask(), c.GetTask()});
    // The failures arrive in the reverse of list order and with unrelated exception types. Getting
    // the logic error therefore proves that b wins by its position, although c failed earlier.
    c.SetException(std::make_exception_ptr(std::runtime_error("c failed")));
    b.SetException(std::make_exception_ptr(std::logic_error("b failed")));
    EXPECT_FALSE(all.IsCompleted()) << "a has not ended yet";
    a.SetResult(1);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), std::logic_error);

    TaskCompletionSource<int> x, y;
    auto values = WhenAll(std::vector<Task<int>>{x.GetTask(), y.GetTask()});
    // Completed in reverse as well: the values still come out as {1, 2}, by position in the list.
    y.SetResult(2);
    x.SetResult(1);
    EXPECT_EQ(values.Result(), (std::vector<int>{1, 2}));
}

TEST_F(TaskTest, LaunchTasksStartInListOrderAndRunUntilTheirFirstWait) {
    // The start-up builds its when-all list by calling each task in turn.
    TaskCompletionSource<> gate;
    std::vector<Task<void>> tasks;
    for (std::string name : {"facebook", "firebase", "mixpanel", "catalogue"}) {
        // The lambda captures nothing and gets its state as parameters, because the closure is a
        // temporary that is gone by the time the suspended coroutine resumes. Parameters are kept
        // in the frame.
        tasks.push_back([](std::vector<std::string>& t, std::string n, Task<void> g) -> Task<void> {
            t.push_back(n);
            co_await g;
        }(trace, name, gate.GetTask()));
    }
    auto all = WhenAll(tasks);
    EXPECT_EQ(trace, (std::vector<std::string>{"facebook", "firebase", "mixpanel", "catalogue"}));
    EXPECT_FALSE(all.IsCompleted());
    gate.SetResult();
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST_F(TaskTest, WhenAnyGivesTheFirstToEnd) {
    TaskCompletionSource<int> a, b;
    auto any = WhenAny(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    b.SetResult(2);
    a.SetResult(1);
    // This is the position of b in the list, not its value 2. The later end of a does not change
    // it.
    EXPECT_EQ(any.Result(), 1u);
}

TEST_F(TaskTest, TimeoutThrowsAfterScaledTimeWithoutCancellingTheInnerTask) {
    std::vector<std::string> reported;
    SetUnobservedExceptionHandler([&](std::exception_ptr e) { reported.push_back(DescribeException(e)); });
    TaskCompletionSource<int> slow;
    bool innerFinished = false;
    auto inner = StartTask([&]() -> Task<int> {
        int v = co_await slow.GetTask();
        innerFinished = true;
        throw std::runtime_error("late failure " + std::to_string(v));
    });
    auto guarded = Timeout(inner, 2.0);
    // Gives up the test's own handle, so the test itself can no longer observe the inner task's
    // failure.
    inner = Task<int>();

    loop.Time().SetTimeScale(0);
    loop.StepSeconds(5);
    EXPECT_FALSE(guarded.IsCompleted()) << "scaled time did not run";
    loop.Time().SetTimeScale(1);
    loop.StepSeconds(1.9);
    EXPECT_FALSE(guarded.IsCompleted());
    // Brings the scaled time to 1.9 + 0.2 = 2.1 seconds, just past the limit of 2.0. The five
    // seconds stepped at scale 0 added nothing.
    loop.StepSeconds(0.2);
    ASSERT_TRUE(guarded.IsFaulted());
    EXPECT_THROW(guarded.Result(), TimeoutException);

    slow.SetResult(3);
    EXPECT_TRUE(innerFinished) << "the inner task went on";
    // Reset only after the inner task has thrown, so that a report of its late failure would have
    // been caught.
    SetUnobservedExceptionHandler(nullptr);
    EXPECT_TRUE(reported.empty()) << "the late failure is dropped silently";
}

TEST_F(TaskTest, TimeoutPassesAResultThatComesInTime) {
    TaskCompletionSource<std::string> source;
    auto guarded = Timeout(source.GetTask(), 20);
    // Half of the 20 second limit passes. The result then reaches the guarded task without another
    // step.
    loop.StepSeconds(10);
    source.SetResult("reply");
    EXPECT_EQ(guarded.Result(), "reply");
}

TEST_F(TaskTest, MoveOnlyResults) {
    auto make = []() -> Task<std::unique_ptr<int>> {
        co_return std::make_unique<int>(4);
    };
    auto outer = StartTask([&]() -> Task<int> {
        // A unique pointer cannot be copied, so the result has to be moved out of the awaited
        // task.
        auto p = co_await make();
        co_return *p;
    });
    EXPECT_EQ(outer.Result(), 4);
}

TEST_F(TaskTest, ResultOfAPendingTaskIsAnError) {
    TaskCompletionSource<int> source;
    // Reading the result does not wait for it: a pending task throws at once.
    EXPECT_THROW(source.GetTask().Result(), std::logic_error);
}

// Owns its loop instead of using the fixture, so the loop can be destroyed while the task handles
// are still held.
TEST(TaskShutdownTest, DestroyingTheLoopEndsSuspendedChainsByResumingThem) {
    struct Sentinel {
        bool* destroyed;
        // Runs when the coroutine holding it unwinds, so the flag shows that the frame's locals
        // were destroyed even though a handle to the task remains.
        ~Sentinel() { *destroyed = true; }
    };
    bool waitFrameGone = false;
    bool chainFrameGone = false;
    auto loop = std::make_unique<FrameLoop>();
    auto never = [](bool* flag) -> Task<void> {
        Sentinel sentinel{flag};
        co_await WaitUntil([] { return false; });
    }(&waitFrameGone);
    TaskCompletionSource<int> forever;
    auto chain = [](bool* flag, Task<int> t, Task<void> n) -> Task<int> {
        Sentinel sentinel{flag};
        co_await n;
        // Not reached: the wait on the line before throws the cancellation first, so the source
        // that is never completed plays no part in the ending.
        co_return co_await t;
    }(&chainFrameGone, forever.GetTask(), never);
    loop->StepFrames(3);
    // Resumes the pending wait with a cancellation. The first task unwinds, and its cancelled end
    // then resumes the chained task, which unwinds in turn.
    loop.reset();
    EXPECT_TRUE(waitFrameGone);
    EXPECT_TRUE(chainFrameGone);
    EXPECT_TRUE(never.IsCanceled());
    EXPECT_TRUE(chain.IsCanceled()) << "the chain unwound through its own code";
}
