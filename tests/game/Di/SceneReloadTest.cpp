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
#include "game/GameKernel/GameSceneReload.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "game/UnlockableSystem/UnlockablePreviewProvider.h"
#include "game/UserData/InitDataProvider.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/fixtures/backend/FakeBackendServer.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/support/BackendEndpoints.h"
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

// A player's data: the name, the survey's personal answer, the selected companion with an outfit, an item.
nlohmann::ordered_json PlayerData(const std::string& name, const std::string& personal,
                                  const std::string& npcId, const std::string& hat, const std::string& item) {
    return nlohmann::ordered_json::parse(
        R"({"UserName":")" + name +
        R"(","IsOnboardingComplete":true,"CurrencyData":{"Coins":10,"Diamonds":1},)" +
        R"("InventoryData":{"ItemCounts":{")" + item + R"(":1}},)" + R"("NpcData":{"Collection":{")" + npcId +
        R"(":{"ExperiencePoints":5,"RewardsClaimed":0,"CustomizationOptions":{"Hat":")" + hat +
        R"(","Top":"","FullBody":""}}},"SelectedNpcId":")" + npcId + R"("},)" +
        R"("Choices":{"AgeRange":"25-34","DownloadReason":"Curious","Familiarity":"New","Personal":")" +
        personal + R"(","UserMotive":null}})");
}

TEST_F(SceneReloadTest, AfterALogoutAndAnotherSignInNothingOfTheFirstPlayerIsHeldSentOrPosted) {
    backend.SeedInitData("user-1", PlayerData("Ana", "Likes tea", testsupport::NpcA, "hat_sunhat", "apple"));
    backend.SeedInitData("user-2", PlayerData("Juno", "Plays chess", testsupport::NpcB, "", "pear"));
    // The catalogue loaded at launch, then the player's data fetched after the sign-in.
    const auto signedIn = [this] {
        engine::Task<void> launch = Container().Resolve<game::UnlockableLoader>()->Initialize();
        for (int i = 0; i < 100 && !launch.IsCompleted(); ++i) {
            loop.WaitForPostedWork(5.0); // the catalogue is parsed on the worker
            loop.Step();
        }
        ASSERT_TRUE(launch.IsCompletedSuccessfully());
        engine::Task<void> fetch = Container().Resolve<game::InitDataProvider>()->Initialize();
        testsupport::WaitUntilDone(loop, fetch);
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    };
    const auto chat = [this](std::string text) {
        engine::Task<void> send =
            Container().Resolve<game::AiNpcChatMessagingService>()->SendMessageAsync(text);
        testsupport::WaitUntilDone(loop, send);
        ASSERT_TRUE(send.IsCompletedSuccessfully());
    };

    signedIn();
    chat("hi, I am Ana");
    const std::vector<fixtures::AiRecordedRequest> firstChats = ai.Requests(fixtures::AiRoute::Chat);
    ASSERT_FALSE(firstChats.empty());
    ASSERT_NE(firstChats.back().Body.find("Likes tea"), std::string::npos);
    ASSERT_FALSE(Container().TryResolve<game::StartingScreenKind>());

    // The settings' logout: sign out, then the reload after the frame.
    engine::Task<void> signOut = auth.SignOut();
    ASSERT_TRUE(signOut.IsCompletedSuccessfully());
    engine::di::Container* before = &Container();
    Container().Resolve<game::GameSceneReload>()->ReloadToSignIn();
    loop.Step();
    loop.Step();
    ASSERT_NE(&Container(), before) << "a fresh container";
    const game::StartingScreenKind* starting = Container().TryResolve<game::StartingScreenKind>();
    ASSERT_NE(starting, nullptr);
    EXPECT_EQ(starting->KindName, "UserAuthenticationGameScreen") << "the sign-in choice first";

    backend.ClearRequests();
    ai.ClearRequests();
    auth.SignIn("user-2", game::aitest::IdTokenFor("user-2"));
    signedIn();
    chat("hello");

    // Held: the new services know only the second player.
    const auto& initData = Container().Resolve<game::InitDataProvider>()->InitData();
    ASSERT_TRUE(initData);
    EXPECT_EQ(initData->UserName, "Juno");
    EXPECT_EQ(Container().Resolve<game::UserOnboardingChoiceProvider>()->GetChoices().Personal,
              "Plays chess");
    std::string selected;
    ASSERT_TRUE(Container().Resolve<game::NpcCollectionDataProvider>()->TryGetSelectedNpcId(selected));
    EXPECT_EQ(selected, testsupport::NpcB);

    // Sent: the AI service hears the second player only, in a thread of its own.
    const std::vector<fixtures::AiRecordedRequest> secondChats = ai.Requests(fixtures::AiRoute::Chat);
    ASSERT_FALSE(secondChats.empty());
    for (const auto& request : ai.Requests()) {
        EXPECT_EQ(request.TokenUserId, "user-2") << request.Path;
        EXPECT_EQ(request.Body.find("Likes tea"), std::string::npos) << request.Path;
        EXPECT_EQ(request.Body.find("Ana"), std::string::npos) << request.Path;
        EXPECT_EQ(request.AgentId.find("agent-a"), std::string::npos) << request.Path;
        if (!firstChats.back().ConversationId.empty()) {
            EXPECT_EQ(request.Query.find(firstChats.back().ConversationId), std::string::npos)
                << request.Path;
            EXPECT_EQ(request.Body.find(firstChats.back().ConversationId), std::string::npos) << request.Path;
        }
    }
    // Posted: no backend call is the first player's or carries anything of theirs.
    ASSERT_FALSE(backend.Requests().empty());
    for (const auto& request : backend.Requests()) {
        EXPECT_NE(request.UserId, "user-1") << request.Path; // the catalogue is fetched without a token
        for (const char* first : {"Ana", "Likes tea", "hat_sunhat", "apple", testsupport::NpcA}) {
            EXPECT_EQ(request.Body.find(first), std::string::npos) << request.Path << " carries " << first;
        }
    }
}

} // namespace
