#include "app/console/ConsoleGame.h"
#include "scene/GameScene.h"

namespace {

// The game's one scene, run by the console front end.
app::GameScene LumakinScene() {
    app::GameScene scene;
    scene.Build = [](engine::scene::Scene& loading, engine::di::SceneContext& context,
                     const game::PlatformServices& platform) {
        scene::BuildGameScene(loading, context, platform);
    };
    scene.RootViewName = [](engine::di::Container& container) {
        return scene::DisplayedRootViewName(container);
    };
    return scene;
}

} // namespace

int main(int argc, char** argv) {
    return app::RunConsoleGame(argc, argv, LumakinScene());
}
