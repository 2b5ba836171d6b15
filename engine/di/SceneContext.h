#pragma once

#include "engine/async/TaskScope.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine::di {

// The container of one scene and the installers that fill it.
//
// Run(), once:
//  1. runs the installers, in the order they were added;
//  2. runs the container: NonLazy and ticked bindings are created, in binding order;
//  3. injects every component of the scene that is not injected yet, inactive objects included, depth
//     first (parents before children, components in order);
//  4. attaches the container to the scene, so components added and templates instantiated from then on
//     are injected as they come;
//  5. ends the scene's loading: components are enabled (OnEnable) as the hierarchy says, and Start and
//     the updates follow in the next frames.
//
// Tasks: the context's task scope is current on the thread from the context's construction until its
// destruction, so every task started meanwhile (by the scene's builder, its services, its components, their
// event handlers and continuations) belongs to this scene. Dispose ends them first: each suspended task
// resumes with OperationCanceledException and unwinds while every service and object still exists, and
// later completions (HTTP, websocket, worker thread) are dropped. A task started after that (by an
// OnDisable, OnDestroy or a service's destructor) fails at its first co_await. See engine/async/TaskScope.h.
class SceneContext {
public:
    explicit SceneContext(scene::Scene& scene);
    // Disposes (see Dispose), then the container deletes its instances.
    ~SceneContext();
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    Container& GetContainer() { return _container; }
    scene::Scene& GetScene() const { return _scene; }

    // An installer owned elsewhere (for example a scene component).
    void AddInstaller(IInstaller& installer) { _installers.push_back(&installer); }
    template <class T, class... Args> T& AddInstaller(Args&&... args) {
        auto installer = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *installer;
        _ownedInstallers.push_back(std::move(installer));
        _installers.push_back(&result);
        return result;
    }

    // Throws std::logic_error the second time. A binding fault propagates and leaves the scene loading.
    void Run();
    bool HasRun() const { return _hasRun; }
    // Ends the scene's tasks, then detaches the container from the scene and disposes it (ticks stop,
    // IDisposable services dispose).
    void Dispose();
    TaskScope& GetTaskScope() { return _tasks; }

private:
    scene::Scene& _scene;
    // Declared before the container: the scope stays current while the container deletes its instances.
    TaskScope _tasks;
    TaskScope::Entry _tasksEntry{_tasks};
    Container _container;
    std::vector<IInstaller*> _installers;
    std::vector<std::unique_ptr<IInstaller>> _ownedInstallers;
    bool _hasRun = false;
};

} // namespace engine::di
