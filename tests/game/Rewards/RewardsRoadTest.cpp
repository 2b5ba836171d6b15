/*
 * Plays the rewards screen from end to end: it presses the claim and retry buttons and compares
 * the slot states and the shown balance with what the backend has stored. Requests travel over
 * real HTTP, so the game loop has to be stepped, and waited on, until replies arrive. The
 * backend's time is set from the game's, which stands still until a test moves it. Loading the
 * scene a second time plays a restart, in which only state held outside the scene carries over.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/Ads/AdsSettings.h"
#include "game/CameraControl/CameraController.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/Rewards/BaseRewardSlot.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/RewardsGameScreen.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "scene/Companions/CompanionSceneObjects.h"
#include "scene/Currency/CurrencyOverlayTemplate.h"
#include "scene/Rewards/RewardsTemplates.h"
#include "scene/UiFrameTemplates.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/fixtures/backend/FakeBackendServer.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/BackendTokens.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/SceneInstallers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";
constexpr const char* Player = "user-1";
constexpr const char* Bramble = "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e";
constexpr const char* Panel = "UiRoot/Views/RewardsView/Panel";
constexpr const char* CoinsText = "UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Coins/Count";

// A returning player with 250 coins and 7 diamonds who chats with Bramble (12 points: level 2).
const char* ReturningPlayer =
    R"({"UserName":"Ana","IsOnboardingComplete":true,"CurrencyData":{"Coins":250,"Diamonds":7},)"
    R"("InventoryData":{"ItemCounts":{"npc_bramble":1}},)"
    R"("NpcData":{"Collection":{"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{"ExperiencePoints":12,"RewardsClaimed":0,)"
    R"("CustomizationOptions":null}},"SelectedNpcId":"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e"}})";

std::string Day(int slot) {
    return std::string(Panel) + "/DailyPage/Day" + std::to_string(slot);
}
std::string Level(int level) {
    return std::string(Panel) + "/LevelsPage/Viewport/Content/Level" + std::to_string(level);
}

// The game's services and the rewards screen of its scene templates (the UI root with the rewards view,
// the top bar and the balances, the screen controller, the companion definitions), against the loopback
// backend over real HTTP. The backend's clock follows the game's wall clock, which the test moves by hand.
// The player is signed in; the test runs the post-authentication step and opens the rewards screen.
class RewardsRoadTest : public ::testing::Test {
protected:
    RewardsRoadTest() : assets(ContentRoot) {
        // Without this, stepping frames while waiting for a reply would move the date as well.
        clock->SetAdvanceWithFrames(false);
        backend.Start();
        backend.SeedInitData(Player, nlohmann::ordered_json::parse(ReturningPlayer));
        auth.SignIn(Player, testsupport::UnsignedIdTokenFor(Player));
        // Start is called without a port, so the address is asked for once the server runs.
        settings.Set("BackendBaseUrl", backend.BaseUrl());
        settings.Set("AiServiceHost", "http://127.0.0.1:1");
        loop.AddHook(engine::FramePhase::Input, [this] { SyncBackendClock(); });
        // The hook above first runs with the first frame; this call sets the backend's clock
        // before that.
        SyncBackendClock();
        Load();
    }
    // Ends the scene while the backend, the clients and the loop still exist; the members are
    // destroyed after this body.
    ~RewardsRoadTest() override { runner.Unload(); }

    // Called by the constructor and again by a test to play a restart. The services and scene
    // objects are then made anew and screens points at the new controller, while the backend, the
    // preferences and the sign-in belong to the fixture and carry over.
    void Load() {
        runner.Load([this](engine::scene::Scene& scene, engine::di::SceneContext& context) {
            auto& registry = scene.Templates();
            // On a restart the scene's registry may already hold the templates, so they are
            // registered once; the UI root's name stands for all three registrations.
            if (!registry.Contains(scene::UiRootTemplateName)) {
                scene::RegisterUiFrameTemplates(registry);
                scene::RegisterCurrencyOverlayTemplate(registry);
                scene::RegisterRewardsTemplates(registry, scene::LoadRewardContent(ContentRoot));
            }
            auto& global = testsupport::AddGameInstallers(scene, context,
                                                          {.Settings = &settings,
                                                           .Preferences = &preferences,
                                                           .HttpClient = &http,
                                                           .WebSockets = &webSockets,
                                                           .Assets = &assets,
                                                           .Tweens = &tweens},
                                                          auth, facebook);
            engine::scene::GameObject& installers = global.GetGameObject();

            screens = &scene.CreateObject("Screens").AddComponent<game::GameScreenController>();
            engine::scene::GameObject& uiRoot = scene.Instantiate(scene::UiRootTemplateName);
            engine::scene::GameObject& cameraCanvas = scene.Instantiate(scene::UiCameraCanvasTemplateName);
            auto* uiObjects = uiRoot.GetComponent<game::UiObjectProvider>();
            uiObjects->SetUiObjects({scene::RewardsUiObjectTemplate()});
            uiObjects->AddUiOverlayObject(scene::CurrencyOverlayObjectTemplate());
            auto& definitions =
                scene.CreateObject("Companions").AddComponent<game::NpcScriptableObjectProvider>();
            definitions.SetNpcScriptableObjects(scene::LoadCompanionContent(ContentRoot).Definitions);

            global.SetGameScreenController(screens);
            global.SetUiObjectProvider(uiObjects);
            global.SetUiObjectRootProvider(uiRoot.GetComponent<game::UiObjectRootProvider>());
            global.SetUiObjectCameraCanvasRootProvider(
                cameraCanvas.GetComponent<game::UiObjectCameraCanvasRootProvider>());
            global.SetCameraController(
                &scene.CreateObject("CameraRig").AddComponent<game::CameraController>());
            global.SetNpcScriptableObjectProvider(&definitions);
            global.SetItemTemplateProvider(
                &installers.AddComponent<game::ItemTemplateScriptableObjectProvider>());
            global.SetAdsSettings(&installers.AddComponent<game::AdsSettings>());
        });
    }

    // The launch tasks (but the companions' traits, which ask the AI service) and the post-authentication
    // step, then the rewards screen on the daily page.
    void OpenTheRewards() {
        // One task ends before the next starts. The ASSERT macros return from this helper at the
        // first failure, which is why it returns void.
        for (auto* launch : runner.GetContainer()->ResolveAll<game::IInitializeOnLaunch>()) {
            if (!dynamic_cast<game::NpcAttributesProvider*>(launch)) {
                engine::Task<void> task = launch->Initialize();
                ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
                ASSERT_TRUE(task.IsCompletedSuccessfully());
            }
        }
        engine::Task<void> fetch =
            runner.GetContainer()->ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
        testsupport::WaitUntilDone(loop, fetch);
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
        screens->ShowGameScreen(std::make_shared<game::RewardsGameScreen>());
        loop.Step();
    }

    void SyncBackendClock() {
        // A tick is 100 nanoseconds, hence the factor below: 1 ms after the epoch is 10,000 ticks
        // or 1,000,000 ns. The added 50 ms set the backend slightly ahead of the game.
        const engine::DateTime now = loop.Time().UtcNow().AddMilliseconds(50);
        backend.SetNow(fixtures::FakeBackendServer::Clock::time_point(
            std::chrono::nanoseconds((now.Ticks() - engine::DateTime::UnixEpochTicks) * 100)));
    }

    // Presses the slot's claim button and steps the game until the claim has ended.
    void Claim(const std::string& slot) {
        ui.Click(slot + "/UnlockedOverlay/ClaimButton");
        // The click has already switched Loading on, so the wait cannot end too early. Loading
        // goes off after an accepted claim and after a failed one, so callers check the state
        // themselves.
        ASSERT_TRUE(StepUntil([&] { return !ui.Find(slot + "/Loading")->IsActiveInHierarchy(); }));
    }
    // Stops after 1000 rounds, so that a reply that does not come fails the test instead of
    // hanging it. Replies arrive from outside the loop, so each round waits briefly for posted
    // work and then runs a frame to handle it.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            loop.WaitForPostedWork(0.01);
            loop.Step();
        }
        return done();
    }

    game::RewardState State(const std::string& slot) {
        return ui.GetComponent<game::BaseRewardSlot>(slot).GetState();
    }
    std::string Coins() { return ui.GetComponent<engine::ui::Label>(CoinsText).GetText(); }
    int BackendCoins() { return backend.InitData(Player)["CurrencyData"]["Coins"]; }

    // The clock and loop come first and the runner after the scene, because members are built in
    // this order and later ones take earlier ones.
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    engine::FrameLoop loop{clock};
    engine::platform::Platform platform;
    fixtures::FakeBackendServer backend;
    engine::assets::AssetSystem assets;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    engine::net::CurlHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    engine::TweenManager tweens{loop};
    testsupport::FakeOrvellsFirebaseAuth auth;
    sdk::FakeFacebookSdk facebook;
    engine::scene::Scene sceneRoot{loop};
    engine::ui::EventSystem events{sceneRoot};
    engine::testing::UiDriver ui{sceneRoot};
    engine::di::SceneRunner runner{sceneRoot};
    game::GameScreenController* screens = nullptr;
};

TEST_F(RewardsRoadTest, AReturningPlayerClaimsTheDayAndALevelRetriesAFailedCallAndKeepsThemAfterARestart) {
    OpenTheRewards();
    EXPECT_EQ(Coins(), "250");
    ASSERT_EQ(State(Day(1)), game::RewardState::UnlockedClaimable);
    // Day 1 grants 50 coins: 250 + 50 = 300, on the screen and in the backend.
    Claim(Day(1));
    EXPECT_EQ(State(Day(1)), game::RewardState::Claimed);
    EXPECT_EQ(Coins(), "300");
    EXPECT_EQ(BackendCoins(), 300);

    ui.Click(std::string(Panel) + "/LevelsTab");
    ASSERT_EQ(State(Level(1)), game::RewardState::UnlockedClaimable);
    ASSERT_EQ(State(Level(2)), game::RewardState::UnlockedNotClaimable);
    // With 12 points levels 1 and 2 are reached, but level 2 has to wait for level 1. Claiming
    // level 1 adds 100 coins and opens level 2 without a new visit to the page.
    Claim(Level(1));
    EXPECT_EQ(Coins(), "400");
    EXPECT_EQ(State(Level(2)), game::RewardState::UnlockedClaimable);

    // The backend is gone while level 2 is claimed: nothing is granted, and the retry grants once.
    const int port = backend.Port();
    // The base URL was set once with this port, so the server must come back on the same one for
    // the retry to reach it.
    backend.Stop();
    Claim(Level(2));
    EXPECT_EQ(Coins(), "400");
    EXPECT_EQ(State(Level(2)), game::RewardState::UnlockedClaimable);
    auto popUps = ui.Get("UiRoot/Views/RewardsView").GetComponentsInChildren<game::ErrorPopUpHandler>();
    ASSERT_EQ(popUps.size(), 1u);
    backend.Start(port);
    ui.Click(engine::testing::UiDriver::PathOf(popUps[0]->GetGameObject()) + "/Panel/TryAgainButton");
    // Level 2 grants 150 coins; 400 + 150 = 550 shows that the failed attempt left nothing behind.
    ASSERT_TRUE(StepUntil([&] { return State(Level(2)) == game::RewardState::Claimed; }));
    EXPECT_EQ(Coins(), "550");
    EXPECT_EQ(BackendCoins(), 550);
    // The count is saved by a separate request after the claim, so it can reach the backend later
    // than the Claimed state appears.
    ASSERT_TRUE(StepUntil([&] {
        return backend.InitData(Player)["NpcData"]["Collection"][Bramble]["RewardsClaimed"] == 2;
    })) << "the saved records agree";

    // A restart: the claims come back from the backend.
    Load();
    OpenTheRewards();
    EXPECT_EQ(Coins(), "550");
    EXPECT_EQ(State(Day(1)), game::RewardState::Claimed);
    EXPECT_EQ(State(Day(2)), game::RewardState::Locked);
    ui.Click(std::string(Panel) + "/LevelsTab");
    EXPECT_EQ(State(Level(2)), game::RewardState::Claimed);
    EXPECT_EQ(State(Level(3)), game::RewardState::Locked);

    // A day later the second day opens.
    clock->Advance(24 * 3600.0 + 60);
    // The pressed tab must find both clocks on the new day, and the hook would only run in the
    // next frame.
    SyncBackendClock();
    ui.Click(std::string(Panel) + "/DailyTab");
    ASSERT_EQ(State(Day(2)), game::RewardState::UnlockedClaimable);
    // Day 2 grants 75 coins: 550 + 75 = 625.
    Claim(Day(2));
    EXPECT_EQ(State(Day(2)), game::RewardState::Claimed);
    EXPECT_EQ(Coins(), "625");
    EXPECT_EQ(BackendCoins(), 625);
}

// The scene ends while a claim waits for the backend: the claim ends with it, without an error.
TEST_F(RewardsRoadTest, AClaimWaitingWhenTheSceneEndsEndsQuietly) {
    OpenTheRewards();
    backend.StallFunction("daily-rewards-v2");
    ui.Click(Day(1) + "/UnlockedOverlay/ClaimButton");
    // Makes sure the request has reached the backend; otherwise Unload could come before the claim
    // is under way.
    ASSERT_TRUE(backend.WaitForHeld("daily-rewards-v2", 1, std::chrono::seconds(10)));
    // The capture starts here so that only messages from the unload onwards are counted.
    engine::ScopedLogCapture log;
    runner.Unload();
    // Released only after the unload, so the answer comes back to a scene that is gone. The wait
    // and the two frames that follow give a late continuation the chance to run and to log an
    // error.
    backend.ReleaseFunction("daily-rewards-v2");
    ASSERT_TRUE(backend.WaitForRequests("daily-rewards-v2", 1, std::chrono::seconds(10)));
    loop.WaitForPostedWork(1.0);
    loop.StepFrames(2);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), 0u);
}

} // namespace
