#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Endpoints/GetUserInitDataEndpoint.h"
#include "game/Endpoints/SetTutorialDataStatusEndpoint.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/UserData/InitDataProvider.h"
#include "game/UserData/UserNameServices.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/GlobalSceneReferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace engine;
using namespace engine::net;

namespace {

class BackendBindingsTest : public ::testing::Test {
protected:
    BackendBindingsTest() {
        auth.SignIn("user-1", "token-1");
        settings.Set("BackendBaseUrl", "https://backend.test");
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(auth);
        container.Bind<IHttpClient>().FromInstance(http);
        container.Bind<Settings>().FromInstance(settings);
        container.Bind<assets::AssetSystem>().FromInstance(assets);
        container.Install(aiNpcBinds);
        container.Install(endpointBinds);
        sceneReferences.Apply(globalBinds);
        container.Install(globalBinds);
        container.Run();
    }

    FrameLoop loop;
    testsupport::FakeOrvellsFirebaseAuth auth;
    FakeHttpClient http;
    Settings settings;
    assets::AssetSystem assets{std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content"};
    game::AiNpcBindsInstaller aiNpcBinds;
    game::EndpointBindsInstaller endpointBinds;
    game::GlobalBindsInstaller globalBinds;
    testsupport::GlobalSceneReferences sceneReferences{loop};
    di::Container container{&loop};
};

} // namespace

TEST_F(BackendBindingsTest, EndpointsTakeTheBackendAddressFromTheSettings) {
    EXPECT_EQ(container.Resolve<game::GetUserInitDataEndpoint>()->EndpointLink(),
              "https://backend.test/get-user-init-data-v10");
    EXPECT_EQ(container.Resolve<game::SetTutorialDataStatusEndpoint>()->EndpointLink(),
              "https://backend.test/set-tutorial-status");
}

TEST_F(BackendBindingsTest, ThePlayerDataProviderIsThePostAuthenticationStepAndFeedsTheEagerServices) {
    auto* provider = container.Resolve<game::InitDataProvider>();
    EXPECT_EQ(container.ResolveAll<game::IInitializePostAuthentication>(),
              (std::vector<game::IInitializePostAuthentication*>{provider}));

    http.Enqueue(FakeHttpReply::Status(200, R"({"CaringConfig":{"MaxHunger":3}})"));
    http.Enqueue(FakeHttpReply::Status(200, R"({"UserName":"Ana","IsOnboardingComplete":true})"));
    Task<void> task = container.ResolveAll<game::IInitializePostAuthentication>().front()->Initialize();
    testsupport::StepUntilDone(loop, task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());

    EXPECT_EQ(container.Resolve<game::RemoteConfigsProvider>()->GetMaxHunger(), 3);
    EXPECT_EQ(container.Resolve<game::UserNameServices>()->GetUserName(), "Ana");
    EXPECT_TRUE(container.Resolve<game::UserOnboardingChoiceProvider>()->IsOnboardingComplete());
}
