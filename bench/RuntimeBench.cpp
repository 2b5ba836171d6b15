/*
 * Times the basic costs of the runtime: resuming a chain of coroutines, stepping a frame while
 * many waits are pending, and raising an event. The benchmarks with waits create their FrameLoop
 * first and hold the tasks in a vector, so the waits last through the timed frames.
 */
#include "bench/AllocationCounter.h"
#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/events/Event.h"
#include "engine/loop/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

Task<int> Inner(Task<void> gate) {
    co_await gate;
    co_return 1;
}

Task<int> Outer(Task<void> gate) { co_return co_await Inner(std::move(gate)); }

void BM_TaskCreateAwaitResume(benchmark::State& state) {
    FrameLoop loop;
    for (auto _ : state) {
        // A gate completes once, so each pass needs a new one. No frame is stepped between
        // SetResult and Result: the 1 comes up through Inner and Outer without the loop's help.
        TaskCompletionSource<> gate;
        auto task = Outer(gate.GetTask());
        gate.SetResult();
        benchmark::DoNotOptimize(task.Result());
    }
}
BENCHMARK(BM_TaskCreateAwaitResume);

void BM_FrameWithPendingDelays(benchmark::State& state) {
    FrameLoop loop;
    std::vector<Task<void>> delays;
    for (int i = 0; i < state.range(0); ++i) {
        // Long enough that no delay comes due while the frames are timed.
        delays.push_back(Delay(1e9));
    }
    for (auto _ : state) {
        loop.Step();
    }
    state.counters["waiters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithPendingDelays)->Arg(1000);

void BM_FrameWithWaitUntilWaiters(benchmark::State& state) {
    FrameLoop loop;
    bool never = false;
    std::vector<Task<void>> waits;
    for (int i = 0; i < state.range(0); ++i) {
        // The condition stays false, so no waiter finishes and the number of waits is the same in
        // each frame.
        waits.push_back(WaitUntil([&never] { return never; }));
    }
    for (auto _ : state) {
        loop.Step();
    }
}
BENCHMARK(BM_FrameWithWaitUntilWaiters)->Arg(1000);

void BM_RaiseEventWithHandlers(benchmark::State& state) {
    struct Args {
        int Value;
    };
    Event<Args> event;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // With 10 handlers and a Value of 1, one Raise adds 10 to sum.
        event.Subscribe([&sum](const void*, const Args& a) { sum += a.Value; });
    }
    for (auto _ : state) {
        event.Raise(nullptr, Args{1});
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseEventWithHandlers)->Arg(10);

// Heap allocations of an idle frame (pending waits, hooks, no continuation due): the target is zero.
void BM_IdleFrameAllocations(benchmark::State& state) {
    FrameLoop loop;
    std::vector<Task<void>> waits;
    bool never = false;
    // Leaves 200 waits pending, 100 of each kind.
    for (int i = 0; i < 100; ++i) {
        waits.push_back(Delay(1e9));
        waits.push_back(WaitUntil([&never] { return never; }));
    }
    int ticks = 0;
    for (auto phase : {FramePhase::Input, FramePhase::Update, FramePhase::ServiceTick, FramePhase::LateUpdate,
                       FramePhase::EndOfFrame}) {
        loop.AddHook(phase, [&ticks] { ++ticks; });
    }
    loop.Step(); // warm up
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The scope surrounds the Step alone, so allocations made between frames are not counted.
        bench::AllocationScope scope;
        loop.Step();
        allocations += scope.Allocations();
        ++frames;
    }
    // The check avoids dividing by zero frames; 5 allocations over 1,000 frames would report
    // 0.005.
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_IdleFrameAllocations);

} // namespace

