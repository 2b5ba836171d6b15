/*
 * Times the object model: looking up a service, creating a tree of injected objects from a
 * template, and stepping a scene full of idle components and ticked services. The small types
 * ahead of the benchmarks do next to nothing, so the figures show the work of the container and
 * the scene. Services are bound before Run is called, and the lookup and idle-frame benchmarks
 * finish creation and starts before their timed loops.
 */
#include "bench/AllocationCounter.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace engine;

namespace {

struct Service {
    int value = 0;
};

class InjectedPart : public scene::Component {
public:
    // Each injected part does one Resolve, so a panel of 50 parts adds 50 lookups to the cost of
    // its objects.
    void Inject(di::Injector& injector) override { _service = injector.Resolve<Service>(); }

private:
    Service* _service = nullptr;
};

class IdleComponent : public scene::Component {};

class UpdatingComponent : public scene::Component {
public:
    // Gives the otherwise empty override something the compiler has to keep.
    void Update() override { benchmark::DoNotOptimize(this); }
};

struct IdleService : di::ITickable {
    void Tick() override {}
};

void BM_ResolveLazySingle(benchmark::State& state) {
    FrameLoop loop;
    di::Container container(&loop);
    container.Bind<Service>();
    container.Run();
    container.Resolve<Service>(); // created: the loop measures lookups only
    for (auto _ : state) {
        benchmark::DoNotOptimize(container.Resolve<Service>());
    }
}
BENCHMARK(BM_ResolveLazySingle);

// A panel of 50 objects (root, 7 rows of 1 + 6 cells), each with one injected component.
void BM_InstantiateTemplateOf50WithInjection(benchmark::State& state) {
    FrameLoop loop;
    scene::Scene scene(loop);
    scene.Templates().Register("Panel", [](scene::GameObject& root) {
        root.AddComponent<InjectedPart>();
        // One root, 7 rows and 7 * 6 cells make 1 + 7 + 42 = 50 objects. The counter below is a
        // fixed 50, so it has to change along with these loops.
        for (int row = 0; row < 7; ++row) {
            scene::GameObject& line = root.GetScene().CreateObject("row", &root);
            line.AddComponent<InjectedPart>();
            for (int cell = 0; cell < 6; ++cell) {
                root.GetScene().CreateObject("cell", &line).AddComponent<InjectedPart>();
            }
        }
    });
    di::SceneContext context(scene);
    context.GetContainer().Bind<Service>();
    context.Run();
    scene::GameObject& parent = scene.CreateObject("canvas");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene::GameObject& panel = context.GetContainer().InstantiateTemplate("Panel", &parent);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Destroyed after the clock is read and before the next pass, so its cost is not counted
        // and panels do not pile up under the parent.
        scene.DestroyImmediate(panel);
    }
    state.counters["objects"] = 50;
}
// Without UseManualTime the library would ignore the times given to SetIterationTime and measure
// the destruction as well.
BENCHMARK(BM_InstantiateTemplateOf50WithInjection)->UseManualTime();

// One frame of a scene with `components` idle components and 1,000 idle ticked services.
template <class TComponent> void RunIdleFrames(benchmark::State& state) {
    FrameLoop loop;
    scene::Scene scene(loop);
    di::SceneContext context(scene);
    for (int i = 0; i < 1000; ++i) {
        // Each pass adds another binding of the same type; the tickables counter below shows how
        // many ticked services result.
        context.GetContainer().Bind<IdleService>();
        scene.CreateObject("object").AddComponent<TComponent>();
    }
    context.Run();
    loop.StepFrames(3); // starts done
    // Read after the starting frames, so their allocations are left out.
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        loop.Step();
    }
    const std::size_t allocations = bench::AllocationCount() - allocationsBefore;
    // 3,000 allocations over 1,000 iterations would show as 3.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tickables"] = static_cast<double>(context.GetContainer().GetTickableCount());
}

void BM_FrameWith1000IdleComponentsAnd1000IdleTickedServices(benchmark::State& state) {
    RunIdleFrames<IdleComponent>(state);
}
BENCHMARK(BM_FrameWith1000IdleComponentsAnd1000IdleTickedServices);

// The same with an empty Update on every component: the cost of visiting them.
void BM_FrameWith1000EmptyUpdatesAnd1000IdleTickedServices(benchmark::State& state) {
    RunIdleFrames<UpdatingComponent>(state);
}
BENCHMARK(BM_FrameWith1000EmptyUpdatesAnd1000IdleTickedServices);

} // namespace
