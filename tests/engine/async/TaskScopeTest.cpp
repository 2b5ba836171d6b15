#include "engine/async/TaskScope.h"
#include "engine/async/AsyncStream.h"
#include "engine/async/Channel.h"
#include "engine/async/Combinators.h"
#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Worker.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The repro of the g++ 12.2 fault: a task ended while it waits must destroy the temporaries of its pending
// co_await exactly once. Tasks are ended by resuming them with a cancellation, never by destroying their
// frames. g++ 12.2 also destroys the closure and aggregate temporaries of a co_await expression twice when
// the task is resumed normally, so the code names such values before the co_await (as the second task
// does); the temporary form is pinned where the compiler gets it right.
#if defined(__clang__) || !defined(__GNUC__) || __GNUC__ >= 13
constexpr bool CompilerKeepsCoAwaitTemporaries = true;
Task<void> WaitOnATemporaryPredicate(std::shared_ptr<int> p) {
    co_await WaitUntil([p] { return false; }); // co_await-temporary: allowed (built where it is safe)
}
#else
constexpr bool CompilerKeepsCoAwaitTemporaries = false;
Task<void> WaitOnATemporaryPredicate(std::shared_ptr<int>) {
    co_return;
}
#endif
Task<void> WaitOnANamedPredicate(std::shared_ptr<int> p) {
    std::function<bool()> predicate = [p] {
        return false;
    };
    Task<void> wait = WaitUntil(std::move(predicate));
    co_await wait;
}

TEST(TaskScopeTest, EndingAWaitDestroysTheTemporariesOfItsCoAwaitOnce) {
    auto temporary = std::make_shared<int>(1);
    auto named = std::make_shared<int>(2);
    {
        FrameLoop loop;
        WaitOnATemporaryPredicate(temporary).Forget();
        WaitOnANamedPredicate(named).Forget();
        loop.Step();
        EXPECT_GT(named.use_count(), 1);
    }
    EXPECT_EQ(named.use_count(), 1) << "the frame loop's end resumed the wait, which unwound";
    if (CompilerKeepsCoAwaitTemporaries) {
        EXPECT_EQ(temporary.use_count(), 1);
    }

    FrameLoop loop;
    TaskScope scope;
    {
        TaskScope::Entry entry(scope);
        WaitOnANamedPredicate(named).Forget();
        WaitOnATemporaryPredicate(temporary).Forget();
    }
    loop.Step();
    EXPECT_GT(named.use_count(), 1);
    scope.Cancel();
    EXPECT_EQ(named.use_count(), 1) << "the scope's end resumed the wait, which unwound";
    if (CompilerKeepsCoAwaitTemporaries) {
        EXPECT_EQ(temporary.use_count(), 1);
    }
}

class TaskScopeFixture : public ::testing::Test {
protected:
    FrameLoop loop;
    TaskScope scope;
    std::vector<std::string> trace;
};

TEST_F(TaskScopeFixture, TasksJoinTheScopeCurrentWhenTheyStart) {
    TaskCompletionSource<void> gate;
    auto wait = [](Task<void> gate) -> Task<void> {
        co_await gate;
    };
    Task<void> outside = wait(gate.GetTask());
    Task<void> inside;
    {
        TaskScope::Entry entry(scope);
        EXPECT_EQ(&TaskScope::Current(), &scope);
        inside = wait(gate.GetTask());
    }
    EXPECT_NE(&TaskScope::Current(), &scope);
    EXPECT_EQ(scope.TaskCount(), 1u);
    EXPECT_EQ(scope.SuspendedCount(), 1u);

    scope.Cancel();
    EXPECT_TRUE(inside.IsCanceled());
    EXPECT_FALSE(outside.IsCompleted()) << "a task of another scope goes on";
    EXPECT_EQ(scope.TaskCount(), 0u);
    gate.SetResult();
    EXPECT_TRUE(outside.IsCompletedSuccessfully());
}

TEST_F(TaskScopeFixture, EntriesNeedNotNestTheNewestLiveOneIsCurrent) {
    TaskScope other;
    auto first = std::make_unique<TaskScope::Entry>(scope);
    auto second = std::make_unique<TaskScope::Entry>(other);
    EXPECT_EQ(&TaskScope::Current(), &other);
    second.reset();
    EXPECT_EQ(&TaskScope::Current(), &scope);
    second = std::make_unique<TaskScope::Entry>(other);
    first.reset();
    EXPECT_EQ(&TaskScope::Current(), &other);
}

// A task resumed makes its scope current while it runs: over the entries made before it resumed (also when
// one of them goes meanwhile), under an entry made while it runs, and under a task it resumes in turn.
TEST_F(TaskScopeFixture, TheTaskRunningAfterAResumptionIsCurrentUnlessANewerEntryIs) {
    TaskScope outer;
    TaskScope inner;
    TaskScope entered;
    TaskCompletionSource<void> outerGate;
    TaskCompletionSource<void> innerGate;
    std::vector<const TaskScope*> seen;
    auto older = std::make_unique<TaskScope::Entry>(entered);
    Task<void> innerTask;
    Task<void> outerTask;
    {
        TaskScope::Entry entry(inner);
        innerTask = StartTask([&]() -> Task<void> {
            co_await innerGate.GetTask();
            seen.push_back(&TaskScope::Current());
        });
    }
    {
        TaskScope::Entry entry(outer);
        outerTask = StartTask([&]() -> Task<void> {
            co_await outerGate.GetTask();
            seen.push_back(&TaskScope::Current());
            older.reset();
            seen.push_back(&TaskScope::Current());
            {
                TaskScope::Entry newer(entered);
                seen.push_back(&TaskScope::Current());
            }
            innerGate.SetResult();
            seen.push_back(&TaskScope::Current());
        });
    }
    EXPECT_EQ(&TaskScope::Current(), &entered);
    outerGate.SetResult();
    EXPECT_EQ(seen, (std::vector<const TaskScope*>{&outer, &outer, &entered, &inner, &outer}));
    EXPECT_NE(&TaskScope::Current(), &outer);
    EXPECT_TRUE(outerTask.IsCompletedSuccessfully());
    EXPECT_TRUE(innerTask.IsCompletedSuccessfully());
}

TEST_F(TaskScopeFixture, CancelResumesSuspendedTasksInOrderAndTheyUnwindThroughTheirOwnCode) {
    auto task = [this](std::string name, Task<void> wait) -> Task<void> {
        bool cancelled = false;
        try {
            co_await wait;
            trace.push_back(name + " resumed normally");
        } catch (const OperationCanceledException&) {
            trace.push_back(name + " cancelled");
            cancelled = true;
        }
        if (cancelled) {
            try {
                co_await NextFrame();
            } catch (const OperationCanceledException&) {
                trace.push_back(name + " cannot wait again");
                throw;
            }
        }
    };
    TaskCompletionSource<void> never;
    Task<void> a, b, c;
    {
        TaskScope::Entry entry(scope);
        a = task("delay", Delay(60));
        b = task("wait", WaitUntil([] { return false; }));
        c = task("completion", never.GetTask());
    }
    loop.StepFrames(2);
    scope.Cancel();

    // The delay and the wait-until are tasks of the scope too: they end first and their awaiters follow.
    EXPECT_EQ(trace, (std::vector<std::string>{"delay cancelled", "delay cannot wait again", "wait cancelled",
                                               "wait cannot wait again", "completion cancelled",
                                               "completion cannot wait again"}));
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_TRUE(b.IsCanceled());
    EXPECT_TRUE(c.IsCanceled());
    EXPECT_EQ(loop.Waiters().Count(), 0u) << "nothing is left on the frame loop";
    EXPECT_EQ(scope.TaskCount(), 0u);
}

TEST_F(TaskScopeFixture, ATaskResumedByACompletionAfterItsScopeEndedDoesNotGoOn) {
    TaskCompletionSource<void> never;
    auto swallowing = [&]() -> Task<int> {
        try {
            co_await never.GetTask();
        } catch (const OperationCanceledException&) {
        }
        co_return 1; // ends normally, which resumes its awaiter normally
    };
    bool wentOn = false;
    Task<void> awaiting;
    {
        TaskScope::Entry entry(scope);
        Task<int> inner = swallowing();
        awaiting = StartTask([&wentOn, inner]() -> Task<void> {
            co_await inner;
            wentOn = true;
        });
    }
    scope.Cancel();
    EXPECT_FALSE(wentOn);
    EXPECT_TRUE(awaiting.IsCanceled());
    EXPECT_THROW(awaiting.Result(), TaskScopeEndedException);
}

// A task awaiting a pending task of its own scope is not watched by the scope itself: the awaited task's end
// resumes it, right after that task has unwound (even when the awaited task suspended again later, or was
// running when the scope ended). A task of another scope still ends with its own scope.
TEST_F(TaskScopeFixture, ATaskAwaitingATaskOfItsScopeEndsRightAfterIt) {
    auto awaiting = [this](std::string name, Task<int> inner) -> Task<void> {
        try {
            co_await inner;
            trace.push_back(name + " resumed normally");
        } catch (const OperationCanceledException&) {
            trace.push_back(name + " cancelled");
        }
    };
    TaskCompletionSource<void> first;
    TaskCompletionSource<void> never;
    auto twoWaits = [this](Task<void> first, Task<void> second) -> Task<int> {
        try {
            co_await first;
            co_await second; // suspends after its awaiter did
        } catch (const OperationCanceledException&) {
            trace.push_back("inner cancelled");
            throw;
        }
        co_return 1;
    };
    Task<void> outer;
    {
        TaskScope::Entry entry(scope);
        outer = awaiting("outer", twoWaits(first.GetTask(), never.GetTask()));
    }
    first.SetResult();
    EXPECT_EQ(scope.TaskCount(), 2u);
    EXPECT_EQ(scope.SuspendedCount(), 1u) << "only the inner task's wait is the scope's own";
    scope.Cancel();
    EXPECT_EQ(trace, (std::vector<std::string>{"inner cancelled", "outer cancelled"}));
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_EQ(scope.TaskCount(), 0u);

    // The awaited task is running when it ends its own scope: its awaiter goes on only once it has ended.
    trace.clear();
    TaskScope second;
    TaskCompletionSource<void> gate;
    auto ending = [this, &second](Task<void> gate) -> Task<int> {
        co_await gate;
        second.Cancel();
        trace.push_back("inner ran to its end");
        co_return 2;
    };
    {
        TaskScope::Entry entry(second);
        outer = awaiting("outer", ending(gate.GetTask()));
    }
    gate.SetResult();
    EXPECT_EQ(trace, (std::vector<std::string>{"inner ran to its end", "outer cancelled"}));
    EXPECT_EQ(second.TaskCount(), 0u);

    // Awaiting a task of another scope: the awaiter's scope ends it while the awaited task goes on.
    trace.clear();
    TaskScope third;
    TaskCompletionSource<void> later;
    Task<int> elsewhere = twoWaits(CompletedTask(), later.GetTask());
    {
        TaskScope::Entry entry(third);
        outer = awaiting("outer", elsewhere);
    }
    EXPECT_EQ(third.SuspendedCount(), 1u);
    third.Cancel();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer cancelled"}));
    EXPECT_FALSE(elsewhere.IsCompleted());
    later.SetResult();
    EXPECT_EQ(elsewhere.Result(), 1);
}

TEST_F(TaskScopeFixture, ALaterCompletionFindsNoWaiterAndIsDropped) {
    std::vector<std::string> reported;
    SetUnobservedExceptionHandler([&](std::exception_ptr e) { reported.push_back(DescribeException(e)); });
    auto reply = std::make_shared<TaskCompletionSource<int>>();
    auto failing = std::make_shared<TaskCompletionSource<int>>();
    bool resumed = false;
    {
        TaskScope::Entry entry(scope);
        StartTask([&resumed, reply, failing]() -> Task<void> {
            co_await reply->GetTask();
            co_await failing->GetTask();
            resumed = true;
        }).Forget();
        StartTask([&resumed, failing]() -> Task<void> {
            co_await failing->GetTask();
            resumed = true;
        }).Forget();
    }
    scope.Cancel();
    reply->SetResult(1);
    failing->SetException(std::make_exception_ptr(std::runtime_error("late failure")));
    loop.StepFrames(2);
    reply.reset();
    failing.reset();
    SetUnobservedExceptionHandler(nullptr);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(reported.empty()) << "the abandoned outcome counts as observed";
}

TEST_F(TaskScopeFixture, ATaskStartedAfterTheScopeEndedFailsAtItsFirstWait) {
    scope.Cancel();
    bool ranToTheWait = false;
    bool pastTheWait = false;
    Task<void> late;
    {
        TaskScope::Entry entry(scope);
        late = StartTask([&]() -> Task<void> {
            ranToTheWait = true;
            co_await NextFrame();
            pastTheWait = true;
        });
    }
    EXPECT_TRUE(ranToTheWait);
    EXPECT_FALSE(pastTheWait);
    EXPECT_TRUE(late.IsCanceled());
    EXPECT_TRUE(loop.Waiters().IsEmpty());
}

TEST_F(TaskScopeFixture, TimeoutsChannelReadsStreamsAndWorkerResultsAreAbandoned) {
    Channel<int> channel;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    TaskCompletionSource<int> slow;
    AsyncStream<int> stream([](AsyncStreamWriter<int> writer, CancellationToken) -> Task<void> {
        for (int i = 0;; ++i) {
            co_await writer.YieldAsync(i);
        }
    });
    auto enumerator = std::make_unique<AsyncStream<int>::Enumerator>(stream.GetAsyncEnumerator());
    std::vector<Task<void>> tasks;
    {
        TaskScope::Entry entry(scope);
        tasks.push_back(StartTask([&]() -> Task<void> { co_await Timeout(slow.GetTask(), 20); }));
        tasks.push_back(StartTask([&]() -> Task<void> { co_await channel.ReadAsync(); }));
        // The stream's producer is a task of the scope, suspended at its second item.
        const Task<bool> first = enumerator->MoveNextAsync();
        const Task<bool> second = enumerator->MoveNextAsync();
        EXPECT_TRUE(first.Result() && second.Result());
        tasks.push_back(StartTask([released]() -> Task<void> {
            auto job = [released] {
                released.wait();
            };
            co_await RunOnWorker(std::move(job));
        }));
    }
    loop.Step();
    scope.Cancel();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_TRUE(tasks[i].IsCanceled()) << "task " << i;
    }
    EXPECT_EQ(scope.TaskCount(), 0u) << "the stream's producer ended too";

    channel.TryWrite(7);
    int item = 0;
    EXPECT_TRUE(channel.TryRead(item)) << "the abandoned read took nothing";
    EXPECT_EQ(item, 7);
    slow.SetResult(1);
    release.set_value();
    ASSERT_TRUE(loop.WaitForPostedWork(10.0));
    loop.StepFrames(2); // the worker's result arrives and is dropped
    EXPECT_FALSE(enumerator->MoveNextAsync().Result()) << "a stream whose producer ended has no more items";
    enumerator.reset();
}

TEST_F(TaskScopeFixture, DestroyingAScopeLeavesTheTaskThatIsRunningWithoutAScope) {
    auto owned = std::make_unique<TaskScope>();
    bool waitFailed = false;
    Task<void> task;
    TaskCompletionSource<void> gate;
    {
        TaskScope::Entry entry(*owned);
        task = StartTask([&]() -> Task<void> { co_await gate.GetTask(); });
    }
    // A task of another scope destroys the scope from inside a task of that scope, then waits.
    {
        TaskScope::Entry entry(*owned);
        StartTask([&]() -> Task<void> {
            owned.reset();
            try {
                co_await NextFrame();
            } catch (const OperationCanceledException&) {
                waitFailed = true;
            }
        }).Forget();
    }
    EXPECT_TRUE(waitFailed);
    EXPECT_TRUE(task.IsCanceled());
}

// A task that destroys its own scope while another task of the scope awaits it: both go on in the
// always-cancelled scope, the awaited one ends first, and a task that either starts meanwhile joins it.
TEST_F(TaskScopeFixture, TheTasksOfADestroyedScopeEndInTheAlwaysCancelledScope) {
    auto owned = std::make_unique<TaskScope>();
    TaskCompletionSource<void> start;
    Task<void> inner;
    Task<void> outer;
    Task<void> late;
    {
        TaskScope::Entry entry(*owned);
        inner = StartTask([&]() -> Task<void> {
            co_await start.GetTask();
            owned.reset();
            late = StartTask([]() -> Task<void> { co_await NextFrame(); });
            try {
                co_await NextFrame();
            } catch (const OperationCanceledException&) {
                trace.push_back("inner");
            }
        });
        outer = StartTask([&]() -> Task<void> {
            try {
                co_await inner;
            } catch (const OperationCanceledException&) {
                trace.push_back("outer");
                throw;
            }
        });
    }
    EXPECT_EQ(owned->TaskCount(), 2u);
    start.SetResult();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_TRUE(inner.IsCompletedSuccessfully());
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_TRUE(late.IsCanceled());
}

} // namespace
