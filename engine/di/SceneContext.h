#pragma once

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
    // Detaches the container from the scene and disposes it (ticks stop, IDisposable services dispose).
    void Dispose();

private:
    scene::Scene& _scene;
    Container _container;
    std::vector<IInstaller*> _installers;
    std::vector<std::unique_ptr<IInstaller>> _ownedInstallers;
    bool _hasRun = false;
};

} // namespace engine::di
