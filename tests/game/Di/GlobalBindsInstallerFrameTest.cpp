#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraSettingsController.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/GlobalSceneReferences.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GlobalBindsInstallerFrameTest : public ::testing::Test {
protected:
    GlobalBindsInstallerFrameTest() : assets(std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content") {
        settings.Set("BackendBaseUrl", "https://backend.test");
        settings.Set("AiServiceHost", "https://ai.test");
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(auth);
        container.Install(platformBinds);
        container.Install(aiNpcBinds);
        container.Install(endpointBinds);
        sceneReferences.Apply(globalBinds);
        container.Install(globalBinds);
        container.Run();
    }

    engine::FrameLoop loop;
    engine::assets::AssetSystem assets;
    engine::Settings settings;
    engine::net::FakeHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    testsupport::FakeOrvellsFirebaseAuth auth;
    game::PlatformBindsInstaller platformBinds{
        {.Settings = &settings, .HttpClient = &http, .WebSockets = &webSockets, .Assets = &assets}};
    game::AiNpcBindsInstaller aiNpcBinds;
    game::EndpointBindsInstaller endpointBinds;
    game::GlobalBindsInstaller globalBinds;
    testsupport::GlobalSceneReferences sceneReferences{loop};
    engine::di::Container container{&loop};
};

TEST_F(GlobalBindsInstallerFrameTest, TheCameraControllerIsTheSceneInstance) {
    EXPECT_EQ(container.Resolve<game::CameraController>(), sceneReferences.cameraController);
    auto* settingsController = container.Resolve<game::CameraSettingsController>();
    EXPECT_EQ(container.Resolve<game::CameraSettingsController>(), settingsController);
}

TEST_F(GlobalBindsInstallerFrameTest, TheFlowRulesAreOneSharedInstance) {
    auto* helper = container.Resolve<game::GameScreenHelper>();
    EXPECT_NE(helper, nullptr);
    EXPECT_EQ(container.Resolve<game::GameScreenHelper>(), helper);
}

} // namespace
