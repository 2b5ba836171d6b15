/*
 * Fills, runs and takes down one scene's container; the destructor calls Dispose again after an
 * explicit one, so its steps must bear repeating.
 */
#include "engine/di/SceneContext.h"

#include <stdexcept>

namespace engine::di {

SceneContext::SceneContext(scene::Scene& scene) : _scene(scene), _container(&scene.GetLoop()) {
    _container.SetScene(&scene);
}

SceneContext::~SceneContext() {
    Dispose();
}

void SceneContext::Run() {
    if (_hasRun) {
        throw std::logic_error("The scene context has already run");
    }
    _hasRun = true;
    // Indexed, with the size read again each round, so an installer that adds another gets it run
    // too.
    for (std::size_t i = 0; i < _installers.size(); ++i) {
        _installers[i]->InstallBindings(_container);
    }
    _container.Run();
    _scene.InjectAll(_container);
    _scene.SetInjector(&_container);
    _scene.BeginLifecycle();
}

void SceneContext::Dispose() {
    _tasks.Cancel();
    if (_scene.GetInjector() == &_container) {
        _scene.SetInjector(nullptr);
    }
    _container.Dispose();
}

} // namespace engine::di
