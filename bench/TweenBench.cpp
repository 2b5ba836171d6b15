/*
 * Times frames in which tweens are running and counts the heap allocations. Each benchmark
 * attaches a TweenManager to a FrameLoop, starts its tweens over vectors of values, and gives the
 * loop to StepFrames, whose Step calls drive them. The getters and setters hold a reference to a
 * vector and an index, so the vectors are sized before the first tween and must outlive the
 * stepping.
 */
#include "bench/AllocationCounter.h"
#include "engine/loop/FrameLoop.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// Runs the frames of a benchmark; reports the heap allocations per frame (the target is zero).
void StepFrames(benchmark::State& state, FrameLoop& loop, const void* written) {
    loop.Step(); // warm up: every tween reads its start value
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Opened and read around one Step, so the benchmark's own bookkeeping stays out of the
        // count.
        bench::AllocationScope scope;
        loop.Step();
        allocations += scope.Allocations();
        ++frames;
        // The pointer escapes here, so the compiler cannot drop the setters' writes as unused.
        benchmark::DoNotOptimize(written);
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    // One item is one tween in one frame: 200 frames of 1,000 tweens count as 200,000.
    state.SetItemsProcessed(frames * state.range(0));
}

// One frame of the loop with `count` running float tweens (endless yoyo loops, so none ends).
void BM_TweenFrameFloats(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    FrameLoop loop;
    TweenManager tweens(loop);
    std::vector<float> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Durations run from 0.5 to 1.1 by i % 7, so the tweens do not all turn round in the same
        // frame; tween 8 takes 0.6.
        tweens
            .To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f,
                0.5f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    StepFrames(state, loop, values.data());
}
BENCHMARK(BM_TweenFrameFloats)->Arg(1000);

// The same with the game's mix: scales (vec3), colours (vec4), turns to a rotation and endless spins.
void BM_TweenFrameMixed(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    FrameLoop loop;
    TweenManager tweens(loop);
    std::vector<glm::vec3> scales(count, glm::vec3(1));
    std::vector<glm::vec4> colours(count, glm::vec4(1));
    std::vector<glm::quat> rotations(count, glm::quat(1, 0, 0, 0));
    for (std::size_t i = 0; i < count; ++i) {
        // Of 1,000 tweens each of the four kinds gets 250.
        switch (i % 4) {
        case 0:
            tweens
                .To([&scales, i] { return scales[i]; }, [&scales, i](glm::vec3 v) { scales[i] = v; },
                    glm::vec3(0.7f), 1.0f)
                .SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            tweens
                .To([&colours, i] { return colours[i]; }, [&colours, i](glm::vec4 v) { colours[i] = v; },
                    glm::vec4(1, 1, 1, 0), 0.5f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::Linear);
            break;
        case 2:
            tweens
                .RotateTo([&rotations, i] { return rotations[i]; },
                          [&rotations, i](glm::quat q) { rotations[i] = q; }, glm::vec3(0, -90, 0), 0.3f)
                .SetLoops(-1, LoopType::Yoyo);
            break;
        default:
            // An incremental loop starts from where the last one ended, so the turn goes on in one
            // direction instead of going back as with Yoyo.
            tweens
                .RotateBy([&rotations, i] { return rotations[i]; },
                          [&rotations, i](glm::quat q) { rotations[i] = q; }, glm::vec3(0, 0, 360), 1.0f)
                .SetLoops(-1, LoopType::Incremental)
                .SetEase(Ease::Linear);
            break;
        }
    }
    StepFrames(state, loop, rotations.data());
    // StepFrames is given the rotations only, so the other two vectors are marked as used here.
    benchmark::DoNotOptimize(scales.data());
    benchmark::DoNotOptimize(colours.data());
}
BENCHMARK(BM_TweenFrameMixed)->Arg(1000);

} // namespace
