#pragma once

#include "game/Di/PlatformBindsInstaller.h"

#include <functional>
#include <string>

namespace engine::scene {
class Scene;
}
namespace engine::di {
class Container;
class SceneContext;
} // namespace engine::di

namespace app {

// The scene the console front end runs.
struct GameScene {
    // Builds the scene while it loads: its objects, their components with their editor values, and the
    // installers of its context, game::PlatformBindsInstaller(platform) among them (the platform objects
    // outlive the scene).
    std::function<void(engine::scene::Scene& scene, engine::di::SceneContext& context,
                       const game::PlatformServices& platform)>
        Build;
    // The name of the root view on display, or ""; optional. Asked whenever the screen is printed.
    std::function<std::string(engine::di::Container& container)> RootViewName;
};

} // namespace app
