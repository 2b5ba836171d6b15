/*
 * Builds a container by hand from the platform, endpoint and global installers and checks which
 * camera objects it gives out. The camera controller is a component of a scene object, so it
 * exists before the container does; the global installer is told its address and has to bind that
 * object. The settings controller has no such scene object, and the test asks only that repeated
 * resolves agree.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/scene/Scene.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraSettingsController.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(GlobalBindsInstallerCamerasTest, TheCameraControllerIsTheSceneInstance) {
    engine::FrameLoop loop;
    engine::scene::Scene scene{loop};
    engine::assets::AssetSystem assets(std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content");
    engine::Settings settings;
    settings.Set("BackendBaseUrl", "https://backend.test");
    engine::net::FakeHttpClient http;
    testsupport::FakeOrvellsFirebaseAuth auth;
    game::PlatformBindsInstaller platformBinds(
        {.Settings = &settings, .HttpClient = &http, .Assets = &assets});
    game::EndpointBindsInstaller endpointBinds;
    game::GlobalBindsInstaller globalBinds;
    auto& cameras = scene.CreateObject("Cameras").AddComponent<game::CameraController>();
    globalBinds.SetCameraController(&cameras);

    // Declared after the scene, the services and the installers whose addresses it is given, so it
    // is destroyed before them.
    engine::di::Container container{&loop};
    container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(auth);
    container.Install(platformBinds);
    container.Install(endpointBinds);
    container.Install(globalBinds);
    container.Run();

    EXPECT_EQ(container.Resolve<game::CameraController>(), &cameras);
    auto* settingsController = container.Resolve<game::CameraSettingsController>();
    // Equal pointers from two resolves mean one shared instance.
    EXPECT_EQ(container.Resolve<game::CameraSettingsController>(), settingsController);
}

} // namespace
