#include "engine/assets/AssetSystem.h"
#include "engine/async/Exceptions.h"
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/UnlockableSystem/UnlockableAddressablesBasicDataLoader.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/GlobalSceneReferences.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GlobalBindsInstallerUnlockablesTest : public ::testing::Test {
protected:
    GlobalBindsInstallerUnlockablesTest() : assets(std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content") {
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

TEST_F(GlobalBindsInstallerUnlockablesTest, TheCatalogueIsOneInstanceBehindItsClassAndInterfaces) {
    auto* loader = container.Resolve<game::UnlockableLoader>();
    EXPECT_EQ(container.Resolve<game::IUnlockableLoader>(), loader);
    const auto launchTasks = container.ResolveAll<game::IInitializeOnLaunch>();
    ASSERT_FALSE(launchTasks.empty());
    EXPECT_EQ(launchTasks.front(), static_cast<game::IInitializeOnLaunch*>(loader));
    EXPECT_NE(container.Resolve<game::UnlockableAddressablesBasicDataLoader>(), nullptr);
}

TEST_F(GlobalBindsInstallerUnlockablesTest, TheCatalogueIsDisposedWithTheContainer) {
    auto* loader = container.Resolve<game::IUnlockableLoader>();
    auto pending = loader->LoadUnlockable(game::UnlockableId("hat_beanie"));
    container.Dispose();
    ASSERT_TRUE(pending.IsCanceled());
    EXPECT_THROW(pending.Result(), engine::OperationCanceledException);
}

} // namespace
