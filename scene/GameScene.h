#pragma once

#include "game/Di/PlatformBindsInstaller.h"
#include "game/UIControl/UiObjectTemplate.h"
#include "scene/Audio/AudioSceneObjects.h"
#include "scene/Companions/CompanionSceneObjects.h"

#include <string>
#include <vector>

namespace engine::scene {
class Scene;
}
namespace engine::di {
class Container;
class SceneContext;
} // namespace engine::di

namespace game {
class CameraController;
class GameScreenController;
class GameplayKernel;
class GlobalBindsInstaller;
class LoadingScreen;
} // namespace game

// The game's one scene.
namespace scene {

inline constexpr const char* ActivitiesRootViewTemplateName = "ActivitiesRootView";
inline constexpr const char* UserOnboardingRootViewTemplateName = "UserOnboardingRootView";
inline constexpr const char* NpcSelectRootViewTemplateName = "NpcSelectRootView";

// The objects of the game's scene that tests and tools look at.
struct GameSceneObjects {
    game::GameplayKernel* Kernel = nullptr;
    game::LoadingScreen* Loading = nullptr;
    game::GameScreenController* Screens = nullptr;
    game::CameraController* Cameras = nullptr;
    game::GlobalBindsInstaller* GlobalBinds = nullptr;
    CompanionSceneObjects Companions;
    AudioSceneObjects Audio;
};

// The root view templates of the scene, for the UI root's UiObjectProvider.
std::vector<game::UiObjectTemplate> GameRootViewTemplates();

// Builds the scene while it loads, with the content of the asset system's content root:
// - "SceneContext": the four installers, with the scene references of GlobalBindsInstaller, and the
//   platform objects' installer;
// - "GameplayKernel", which runs the start-up, with the error pop-up under "UiRoot/PopUps";
// - "Screens": the screen controller;
// - the UI root and the camera canvas, with every root view, overlay and pop-up template of the game, and
//   the scenery transition cover, and the feedback pop-up and the debug panel under "UiRoot/PopUps";
// - "DeepLinkProvider" (persistent: it outlives scene loads) and "Notifications" with the inactivity
//   reminder;
// - "CameraRig" with the camera controller and one virtual camera per camera type, and "Main Camera";
// - "SoundEffectsHandler" and "BackgroundMusic", with the sound group and music tracks of the content;
// - the companion objects and the room ("Room/NpcLocation/NpcContainer"), hidden by the loading cover, with
//   the room's scenery, decoration slots and touchable objects (scene/Room);
// - "LoadingScreen", the loading cover;
// - "Ads": the ad settings, from the settings "AdsGameId" and "AdsTestMode"; the item templates sit with
//   the companion definitions.
GameSceneObjects BuildGameScene(engine::scene::Scene& scene, engine::di::SceneContext& context,
                                const game::PlatformServices& platform);

// The type of the root view on display ("SignInSelect", ...), or "" before the first.
std::string DisplayedRootViewName(engine::di::Container& container);

} // namespace scene
