/*
 * Times two paths of the engine: a ray cast against a grid of colliders, and a mouse drag going
 * from queued events through composite bindings to an action's handler. Both set up their objects
 * before the loop, and the drag also runs three frames first, so that queues have grown before
 * allocations are counted.
 */
#include "bench/AllocationCounter.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

// One tap's picking: RaycastAll through a room of `count` colliders (boxes and spheres on a grid,
// a quarter of them on a masked-out layer).
void BM_RaycastAll(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    FrameLoop loop;
    scene::Scene world(loop);
    for (int i = 0; i < count; ++i) {
        scene::GameObject& object = world.CreateObject("Collider");
        // Fills layers of 10 by 10, centred on the z axis with a spacing of 1, from z = 5 on.
        // Collider 237 gets x = 7 - 4.5 = 2.5, y = 3 - 4.5 = -1.5 and z = 5 + 2 = 7.
        object.GetTransform().SetPosition({static_cast<float>(i % 10) - 4.5f,
                                           static_cast<float>(i / 10 % 10) - 4.5f,
                                           5.0f + static_cast<float>(i / 100)});
        // Multiples of 4 are even, so the masked-out quarter consists of boxes: of 100 colliders,
        // 25 boxes and 50 spheres are left for the ray to test.
        object.SetLayer(i % 4 == 0 ? 1 : 0);
        if (i % 2 == 0) {
            object.AddComponent<physics::BoxCollider>().SetSize(glm::vec3(0.8f));
        } else {
            object.AddComponent<physics::SphereCollider>().SetRadius(0.45f);
        }
    }
    // The slight slant shifts the ray from layer to layer: at z = 5 it passes x = 0.35, y = 0.3.
    const physics::Ray ray(glm::vec3(0.1f, 0.2f, 0.0f), glm::vec3(0.05f, 0.02f, 1.0f));
    std::size_t hits = 0;
    for (auto _ : state) {
        hits += physics::RaycastAll(ray, 1000.0f, physics::LayerBit(0)).size();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RaycastAll)->Arg(100)->Arg(1000);

// A frame of a continuing mouse drag with the press and drag actions enabled; reports the heap
// allocations per frame (the target is zero).
void BM_InputDragFrame(benchmark::State& state) {
    FrameLoop loop;
    input::InputSystem system(loop);
    input::InputActionAsset asset("Bench");
    input::InputActionMap& map = asset.AddActionMap("Default");
    for (const char* name : {"ScreenPress", "ScreenDrag"}) {
        asset.AddAction(map, name, {}, true);
        // Both actions have the left button as modifier and differ in the value they read, the
        // position or the movement.
        const std::string value = std::string(name) == "ScreenPress" ? "<Mouse>/position" : "<Mouse>/delta";
        asset.AddBinding(map, {.Name = "Mouse", .Path = "OneModifier", .Action = name, .IsComposite = true});
        asset.AddBinding(
            map,
            {.Name = "modifier", .Path = "<Mouse>/leftButton", .Action = name, .IsPartOfComposite = true});
        asset.AddBinding(map, {.Name = "binding", .Path = value, .Action = name, .IsPartOfComposite = true});
    }
    int performed = 0;
    map.FindAction("ScreenDrag")->Performed().Subscribe([&](auto*, const auto&) { ++performed; });
    asset.Enable();
    // The button is pressed once and not released, so the moves that follow belong to one
    // continuing drag.
    system.QueueMouseButton(true);
    float x = 0;
    for (int i = 0; i < 3; ++i) { // warm up the queues
        system.QueueMouseMove({x += 1.0f, 0.0f});
        loop.Step();
    }
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        // The pointer goes 1 further in each frame, so there is movement to report; queueing it is
        // counted along with the Step.
        system.QueueMouseMove({x += 1.0f, 0.0f});
        loop.Step();
        allocations += scope.Allocations();
        ++frames;
    }
    benchmark::DoNotOptimize(performed);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_InputDragFrame);

} // namespace
