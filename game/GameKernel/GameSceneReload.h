#pragma once

#include <string>

namespace engine {
class FrameLoop;
}
namespace engine::di {
class SceneRunner;
}

namespace game {

// Bound in a reloaded scene's container: the kind of its first screen, in place of the intro.
struct StartingScreenKind {
    std::string KindName;
};

// Reloads the game's scene: at the start of the next frame the scene's tasks end, its objects and
// container go, and the scene is built again with a fresh container, so nothing of the signed-out player
// stays in memory.
class GameSceneReload {
public:
    // The sign-in choice, shown first after a logout.
    static constexpr const char* SignInScreenKind = "UserAuthenticationGameScreen";

    // Without a runner (a scene not loaded by one) nothing can be reloaded.
    GameSceneReload(engine::di::SceneRunner* runner, engine::FrameLoop& loop)
        : _runner(runner), _loop(loop) {}

    bool CanReload() const { return _runner != nullptr; }
    // Reloads after this frame; the new scene opens on the sign-in choice. Asking again before the reload
    // changes nothing.
    void ReloadToSignIn();

private:
    engine::di::SceneRunner* _runner;
    engine::FrameLoop& _loop;
    bool _requested = false;
};

} // namespace game
