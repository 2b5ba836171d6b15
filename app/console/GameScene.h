#pragma once

#include "game/Di/PlatformBindsInstaller.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::scene {
class GameObject;
class Scene;
} // namespace engine::scene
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
    // The objects on display whose text is still being written out; optional (see
    // ConsoleFrontEndOptions::WritingObjects).
    std::function<std::vector<engine::scene::GameObject*>(engine::di::Container& container)> WritingObjects;
};

} // namespace app
