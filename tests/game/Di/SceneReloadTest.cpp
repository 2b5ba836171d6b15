#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/Caring/CaringProvider.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "game/UnlockableSystem/UnlockablePreviewProvider.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/fixtures/backend/FakeBackendServer.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/GlobalSceneReferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";

// The game's services in a scene that the test loads and reloads, over real HTTP to the loopback AI
// service and backend, and the repository's catalogue parsed on the worker thread.
class SceneReloadTest : public ::testing::Test {
protected:
    SceneReloadTest() : assets(ContentRoot) {
        backend.Start();
        ai.Start();
        auth.SignIn("user-1", game::aitest::IdTokenFor("user-1"));
        settings.Set("BackendBaseUrl", backend.BaseUrl());
        settings.Set("AiServiceHost", ai.BaseUrl());
        references.npcScriptableObjectProvider->SetNpcScriptableObjects(
            {testsupport::MakeDefinition(testsupport::NpcA, "agent-a"),
             testsupport::MakeDefinition(testsupport::NpcB, "agent-b")});
        runner.Load([this](engine::scene::Scene&, engine::di::SceneContext& context) {
            context.AddInstaller<game::PlatformBindsInstaller>(
                game::PlatformServices{.Settings = &settings,
                                       .Preferences = &preferences,
                                       .HttpClient = &http,
                                       .WebSockets = &webSockets,
                                       .Assets = &assets});
            context.AddInstaller<game::AiNpcBindsInstaller>();
            context.AddInstaller<game::EndpointBindsInstaller>();
            references.Apply(context.AddInstaller<game::GlobalBindsInstaller>());
            context.GetContainer().Bind<game::IOrvellsFirebaseAuth>().FromInstance(auth);
            context.GetContainer().Bind<sdk::IFacebookSdk>().FromInstance(
                static_cast<sdk::IFacebookSdk*>(&facebook));
        });
    }

    engine::di::Container& Container() { return *runner.GetContainer(); }

    engine::FrameLoop loop;
    fixtures::FakeBackendServer backend;
    fixtures::FakeAiServer ai;
    engine::assets::AssetSystem assets;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    engine::net::CurlHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    testsupport::FakeOrvellsFirebaseAuth auth;
    sdk::FakeFacebookSdk facebook;
    testsupport::GlobalSceneReferences references{loop};
    engine::scene::Scene scene{loop};
    engine::di::SceneRunner runner{scene};
};

TEST_F(SceneReloadTest, AReloadEndsEveryPendingTaskOfTheServicesAndDropsWhatArrivesLater) {
    ai.Stall(fixtures::AiRoute::GetVariables);
    game::AiNpcChatMessageView blocker;
    std::vector<engine::Task<void>> pending;
    {
        engine::di::Container& services = Container();
        // The trait fetch of every companion waits for the AI service; the catalogue is parsed on the worker;
        // a preview waits for the catalogue; a send waits for the player's bubble to type out; the hourly
        // happiness refresh waits for its hour.
        pending.push_back(services.Resolve<game::NpcAttributesProvider>()->Initialize());
        pending.push_back(services.Resolve<game::UnlockableLoader>()->Initialize());
        engine::Task<std::optional<std::string>> preview =
            services.Resolve<game::UnlockablePreviewProvider>()->GetPreview(game::UnlockableId("hat_sunhat"));
        services.Resolve<game::AiNpcChatMessagingService>()->AddMessageBlocker(&blocker);
        pending.push_back(services.Resolve<game::AiNpcChatMessagingService>()->SendMessageAsync("hi"));
        ASSERT_NE(services.Resolve<game::CaringProvider>(), nullptr);
        ASSERT_TRUE(ai.WaitForStalled(fixtures::AiRoute::GetVariables, 2));
        ASSERT_FALSE(preview.IsCompleted());
        for (const auto& task : pending) {
            ASSERT_FALSE(task.IsCompleted());
        }
    }

    engine::ScopedLogCapture capture;
    runner.Reload();
    for (const auto& task : pending) {
        EXPECT_TRUE(task.IsCanceled());
    }

    // What the old scene waited for arrives now: the AI service's replies, the worker's parse, frames,
    // game time. Nothing of it reaches the deleted services (the sanitizers watch), and nothing is logged.
    ai.Release(fixtures::AiRoute::GetVariables);
    for (int i = 0; i < 20; ++i) {
        loop.WaitForPostedWork(0.1);
        loop.Step();
    }
    loop.StepSeconds(3601.0, 1.0f);
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture->Count(engine::LogLevel::Exception), 0u);

    // The new scene's services work as the first did.
    engine::Task<void> launch = Container().Resolve<game::UnlockableLoader>()->Initialize();
    for (int i = 0; i < 100 && !launch.IsCompleted(); ++i) {
        loop.WaitForPostedWork(5.0);
        loop.Step();
    }
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
}

} // namespace
