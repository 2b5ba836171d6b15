/*
 * Builds a running game scene inside the test process and keeps it alive for the fixture derived
 * from it. The constructor starts the fake servers, seeds and signs in the player, points the
 * settings at the servers, and then gives the scene runner a callback that creates the objects and
 * connects them to the global installer. A derived test passes in what differs between roads and
 * afterwards drives the frame loop and the UI itself. The services work on the fixture's own
 * members, so a test can inspect or change the same preferences, settings and servers that they
 * use.
 */
#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/Ads/AdsSettings.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "scene/Companions/CompanionSceneObjects.h"
#include "scene/Currency/CurrencyOverlayTemplate.h"
#include "scene/UiFrameTemplates.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/fixtures/backend/FakeBackendServer.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/SceneInstallers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace testsupport {

// What a road test's scene holds beyond the UI frame: the root views and their templates, and the cameras.
struct RoadScene {
    // Called for every road, so it must be set: calling an empty std::function throws
    // std::bad_function_call. Only BuildMore may be left empty.
    std::function<void(engine::scene::TemplateRegistry&)> RegisterTemplates;
    std::vector<game::UiObjectTemplate> RootViews;
    std::vector<game::CameraType> CameraTypes;
    // Builds more of the scene once the companions are in the room (none when empty).
    std::function<void(engine::scene::Scene&, const scene::CompanionSceneObjects&,
                       game::ItemTemplateScriptableObjectProvider&)>
        BuildMore = {};
};

// The game's services and the parts of its scene that a road uses (the UI root with the road's root
// views and the currency overlay, the screen controller, the cameras and the companions in the room),
// against the loopback backend and AI character service over real HTTP. The player "user-1", seeded with
// the given player data, is signed in; nothing has run yet.
class RoadTest : public ::testing::Test {
protected:
    // initData must be valid JSON, because parse throws on bad text. The base URLs are read after
    // both servers have started, and the settings are filled before the scene loads, so that the
    // services find the loopback hosts and not a default.
    RoadTest(const char* initData, RoadScene road) : assets(ContentRoot()) {
        backend.Start();
        ai.Start();
        backend.SeedInitData("user-1", nlohmann::ordered_json::parse(initData));
        auth.SignIn("user-1", game::aitest::IdTokenFor("user-1"));
        settings.Set("BackendBaseUrl", backend.BaseUrl());
        settings.Set("AiServiceHost", ai.BaseUrl());
        // The callback owns its copy of the road by move and so does not depend on the
        // constructor's parameter. It also captures this, which ties it to the fixture's lifetime.
        runner.Load(
            [this, road = std::move(road)](engine::scene::Scene& scene, engine::di::SceneContext& context) {
                Build(scene, context, road);
            });
    }
    // Unloads in the destructor body, while all members are still alive. The scene's services hold
    // pointers to the settings, the HTTP client and the tweens, which are destroyed only after
    // this body ends.
    ~RoadTest() override { runner.Unload(); }

    static std::filesystem::path ContentRoot() {
        return std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";
    }
    // Needs a loaded scene, since the reference comes from the runner's container pointer.
    engine::di::Container& Container() { return *runner.GetContainer(); }

    // Declaration order matters from here on. The tweens and the scene take the loop, and the
    // event system, the UI driver and the runner take the scene, so each must come after what it
    // uses. Destruction runs in reverse, which removes the runner before the scene and the loop
    // last.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    fixtures::FakeBackendServer backend;
    fixtures::FakeAiServer ai;
    engine::assets::AssetSystem assets;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    engine::net::CurlHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    engine::TweenManager tweens{loop};
    FakeOrvellsFirebaseAuth auth;
    sdk::FakeFacebookSdk facebook;
    engine::scene::Scene sceneRoot{loop};
    engine::ui::EventSystem events{sceneRoot};
    engine::testing::UiDriver ui{sceneRoot};
    engine::di::SceneRunner runner{sceneRoot};
    // This pointer, cameras and itemTemplates stay null until Build has run. They point at
    // components of scene objects, so don't use them after the scene is unloaded.
    game::GameScreenController* screens = nullptr;
    game::CameraController* cameras = nullptr;
    scene::CompanionSceneObjects companions;
    game::ItemTemplateScriptableObjectProvider* itemTemplates = nullptr;

private:
    // Registers the templates first, because the UI root and the camera canvas are then
    // instantiated by template name. The global installer gets its references once the objects
    // they point to exist.
    void Build(engine::scene::Scene& scene, engine::di::SceneContext& context, const RoadScene& road) {
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        scene::RegisterCurrencyOverlayTemplate(registry);
        road.RegisterTemplates(registry);
        auto& global = AddGameInstallers(scene, context,
                                         {.Settings = &settings,
                                          .Preferences = &preferences,
                                          .HttpClient = &http,
                                          .WebSockets = &webSockets,
                                          .Assets = &assets,
                                          .Tweens = &tweens},
                                         auth, facebook);
        // The item template provider and the ads settings are added to this same object further
        // down, next to the installers.
        engine::scene::GameObject& installers = global.GetGameObject();

        screens = &scene.CreateObject("Screens").AddComponent<game::GameScreenController>();
        global.SetGameScreenController(screens);
        engine::scene::GameObject& uiRoot = scene.Instantiate(scene::UiRootTemplateName);
        engine::scene::GameObject& cameraCanvas = scene.Instantiate(scene::UiCameraCanvasTemplateName);
        auto* uiObjects = uiRoot.GetComponent<game::UiObjectProvider>();
        // The road's own views are set first, and the currency overlay is then added for every
        // road, so a road should not list it among its root views.
        uiObjects->SetUiObjects(road.RootViews);
        uiObjects->AddUiOverlayObject(scene::CurrencyOverlayObjectTemplate());

        engine::scene::GameObject& rig = scene.CreateObject("CameraRig");
        cameras = &rig.AddComponent<game::CameraController>();
        // Makes one child of the rig per requested type, so two types give two virtual cameras,
        // each tagged with its type. An empty list leaves the rig with just its controller.
        for (const auto type : road.CameraTypes) {
            engine::scene::GameObject& camera = scene.CreateObject("Camera", &rig);
            camera.AddComponent<engine::camera::VirtualCamera>();
            camera.AddComponent<game::CameraObjectInstance>().SetCameraType(type);
        }
        engine::scene::GameObject& main = scene.CreateObject("Main Camera");
        main.AddComponent<engine::camera::Camera>(true);
        main.AddComponent<engine::camera::CameraBrain>();

        companions = scene::BuildCompanionObjects(scene, scene::LoadCompanionContent(ContentRoot()));
        global.SetUiObjectProvider(uiObjects);
        global.SetUiObjectRootProvider(uiRoot.GetComponent<game::UiObjectRootProvider>());
        global.SetUiObjectCameraCanvasRootProvider(
            cameraCanvas.GetComponent<game::UiObjectCameraCanvasRootProvider>());
        global.SetCameraController(cameras);
        global.SetNpcScriptableObjectProvider(companions.NpcScriptableObjectProvider);
        global.SetNpcAnimationPresetProvider(companions.NpcAnimationPresetProvider);
        itemTemplates = &installers.AddComponent<game::ItemTemplateScriptableObjectProvider>();
        global.SetItemTemplateProvider(itemTemplates);
        global.SetAdsSettings(&installers.AddComponent<game::AdsSettings>());
        // Runs last, so the extra objects can rely on the companions, the item template provider
        // and the installer's references being in place.
        if (road.BuildMore) {
            road.BuildMore(scene, companions, *itemTemplates);
        }
    }
};

} // namespace testsupport
