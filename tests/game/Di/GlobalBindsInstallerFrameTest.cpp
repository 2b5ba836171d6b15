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
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GlobalBindsInstallerFrameTest : public ::testing::Test {
protected:
    GlobalBindsInstallerFrameTest() : assets(std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content") {
        settings.Set("BackendBaseUrl", "https://backend.test");
        globalBinds.SetCameraController(&cameras);
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(auth);
        container.Install(platformBinds);
        container.Install(endpointBinds);
        container.Install(globalBinds);
        container.Run();
    }

    engine::FrameLoop loop;
    engine::scene::Scene scene{loop};
    engine::assets::AssetSystem assets;
    engine::Settings settings;
    engine::net::FakeHttpClient http;
    testsupport::FakeOrvellsFirebaseAuth auth;
    game::PlatformBindsInstaller platformBinds{
        {.Settings = &settings, .HttpClient = &http, .Assets = &assets}};
    game::EndpointBindsInstaller endpointBinds;
    game::GlobalBindsInstaller globalBinds;
    game::CameraController& cameras = scene.CreateObject("Cameras").AddComponent<game::CameraController>();
    engine::di::Container container{&loop};
};

TEST_F(GlobalBindsInstallerFrameTest, TheCameraControllerIsTheSceneInstance) {
    EXPECT_EQ(container.Resolve<game::CameraController>(), &cameras);
    auto* settingsController = container.Resolve<game::CameraSettingsController>();
    EXPECT_EQ(container.Resolve<game::CameraSettingsController>(), settingsController);
}

TEST_F(GlobalBindsInstallerFrameTest, TheFlowRulesAreOneSharedInstance) {
    auto* helper = container.Resolve<game::GameScreenHelper>();
    EXPECT_NE(helper, nullptr);
    EXPECT_EQ(container.Resolve<game::GameScreenHelper>(), helper);
}

} // namespace
