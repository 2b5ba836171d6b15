#pragma once

#include "engine/di/SceneContext.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>

namespace engine::di {

// Creates the scene's content: objects, components with their editor values, and the installers of its
// context (context.AddInstaller).
using SceneBuilder = std::function<void(scene::Scene& scene, SceneContext& context)>;

// Loads scenes into one Scene: build, then run the scene context. Loading again unloads first, so a
// reload (for example at sign-out) builds a fresh scene with a fresh container; persistent objects stay.
// Each container has the runner bound (SceneRunner), so the scene can ask for its own reload.
//
// Do not load or unload from a hook of an object that the unload destroys: defer it (a task resumed on
// the next frame, for example).
class SceneRunner {
public:
    explicit SceneRunner(scene::Scene& scene) : _scene(scene) {}
    // Unloads.
    ~SceneRunner();
    SceneRunner(const SceneRunner&) = delete;
    SceneRunner& operator=(const SceneRunner&) = delete;

    // Unloads what is loaded, runs `builder` with the scene loading, then runs the new scene context.
    // A builder that throws leaves nothing loaded; a context that fails to run stays loaded, its scene
    // not started.
    void Load(SceneBuilder builder);
    // Loads again with the last builder; then `extra`, when given, adds to this load only (bindings that
    // carry something over to the new scene).
    void Reload(SceneBuilder extra = {});
    // Called after every load, with the new context running (front ends follow the new container).
    void SetLoadedCallback(std::function<void(SceneContext& context)> callback) {
        _loaded = std::move(callback);
    }
    // In this order: the scene's tasks end (each suspended one resumes with a cancellation and unwinds);
    // the container is disposed (ticks stop, IDisposable services dispose); every object that is not
    // persistent is destroyed (OnDisable, OnDestroy); the container deletes its services. A persistent
    // object's tasks belong to the scene they were started in and end with it.
    void Unload();

    bool IsLoaded() const { return static_cast<bool>(_context); }
    SceneContext* GetContext() const { return _context.get(); }
    Container* GetContainer() const { return _context ? &_context->GetContainer() : nullptr; }
    scene::Scene& GetScene() const { return _scene; }

private:
    void LoadCurrent(const SceneBuilder& extra);

    scene::Scene& _scene;
    SceneBuilder _builder;
    std::function<void(SceneContext& context)> _loaded;
    std::unique_ptr<SceneContext> _context;
};

} // namespace engine::di
