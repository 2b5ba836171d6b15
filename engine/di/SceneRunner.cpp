/*
 * Keeps at most one context, built by the stored builder, and tears it down before the next load;
 * Reload reuses that builder.
 */
#include "engine/di/SceneRunner.h"

#include <stdexcept>

namespace engine::di {

SceneRunner::~SceneRunner() {
    Unload();
}

void SceneRunner::Load(SceneBuilder builder) {
    if (!builder) {
        throw std::invalid_argument("A scene needs a builder");
    }
    Unload();
    _builder = std::move(builder);
    LoadCurrent({});
}

void SceneRunner::Reload(SceneBuilder extra) {
    if (!_builder) {
        throw std::logic_error("No scene was loaded before");
    }
    Unload();
    LoadCurrent(std::move(extra));
}

void SceneRunner::LoadCurrent(const SceneBuilder& extra) {
    _context = std::make_unique<SceneContext>(_scene);
    // Bound before the builder runs, so what it installs can ask for the runner.
    _context->GetContainer().Bind<SceneRunner>().FromInstance(this);
    _scene.BeginLoading();
    try {
        _builder(_scene, *_context);
        if (extra) {
            extra(_scene, *_context);
        }
    } catch (...) {
        Unload();
        // Ends the loading begun above, so the persistent objects go on without a context.
        _scene.BeginLifecycle();
        throw;
    }
    _context->Run();
    if (_loaded) {
        _loaded(*_context);
    }
}

void SceneRunner::Unload() {
    if (!_context) {
        return;
    }
    _context->Dispose();
    // Services are disposed but not yet deleted, so OnDestroy can still reach them.
    _scene.DestroyNonPersistent();
    _context.reset();
}

} // namespace engine::di
