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
    _context = std::make_unique<SceneContext>(_scene);
    _scene.BeginLoading();
    try {
        _builder(_scene, *_context);
    } catch (...) {
        Unload();
        _scene.BeginLifecycle();
        throw;
    }
    _context->Run();
}

void SceneRunner::Reload() {
    if (!_builder) {
        throw std::logic_error("No scene was loaded before");
    }
    SceneBuilder builder = _builder;
    Load(std::move(builder));
}

void SceneRunner::Unload() {
    if (!_context) {
        return;
    }
    _context->Dispose();
    _scene.DestroyNonPersistent();
    _context.reset();
}

} // namespace engine::di
