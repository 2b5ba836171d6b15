#include "game/GameKernel/GameSceneReload.h"

#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"

#include <memory>

namespace game {

void GameSceneReload::ReloadToSignIn() {
    if (!_runner) {
        engine::Log::Error("The scene cannot be reloaded: it was not loaded by a scene runner");
        return;
    }
    if (_requested) {
        return;
    }
    _requested = true;
    // Posted work runs outside every object of the scene, so the unload may destroy them all. This
    // service goes with the old container: the work holds only the runner, which outlives its scenes.
    engine::di::SceneRunner* runner = _runner;
    _loop.Post([runner] {
        runner->Reload([](engine::scene::Scene&, engine::di::SceneContext& context) {
            context.GetContainer().Bind<StartingScreenKind>().FromFactory([](engine::di::Injector&) {
                return std::make_unique<StartingScreenKind>(StartingScreenKind{SignInScreenKind});
            });
        });
    });
}

} // namespace game
