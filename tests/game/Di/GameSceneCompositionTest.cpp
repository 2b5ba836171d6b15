/*
 * Builds the whole game scene with its container and checks how the parts work together, from the
 * bindings through the start-up to the first screen and the tutorials. The fixture owns in-process
 * platform objects, hands pointers to them to the scene builder and unloads the scene before they
 * are destroyed. Loading alone runs no frame, so tests can look at the state before the first
 * launch task and then step the loop as far as they need. The last test leaves the scene out and
 * installs the global bindings alone for two platforms.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/Ads/AdsInitializer.h"
#include "game/Ads/AdsRewardProvider.h"
#include "game/Ads/AdsShowListener.h"
#include "game/Analytics/Mixpanel/MixpanelSdkImplementation.h"
#include "game/Authentication/FirebaseAppProvider.h"
#include "game/Authentication/OrvellsFirebaseAuth.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/GameKernel/GameplayKernel.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Loading/LoadingScreen.h"
#include "game/Notifications/DesktopNotificationManager.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/UserInitialOnboardingGameScreen.h"
#include "game/Sentry/SentryConfigurationController.h"
#include "game/Tutorial/TutorialController.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/Tutorial/TutorialTooltipLocationProvider.h"
#include "game/UI/Transition/UiSceneryTransitionView.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"
#include "game/UI/UserOnboarding/UserOnboardingServices.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UIControl/UiObjectView.h"
#include "game/UnlockableSystem/UnlockableDisplayableItemProvider.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "game/UserData/InitDataProvider.h"
#include "game/Utils/CodeStatics.h"
#include "scene/GameScene.h"
#include "scene/Tutorial/TutorialTemplates.h"
#include "scene/UiFrameTemplates.h"
#include "tests/game/support/GlobalSceneReferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Settings and assets come from the content folder of the source tree, whose path is fixed when
// the tests are compiled, so a change to that content can change these results.
const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";

// The game's scene as the executable loads it, over in-process platform objects: the backend and AI
// service calls go to a scripted HTTP client (unscripted ones fail), the sign-in to its REST client with
// nobody stored.
class GameSceneCompositionTest : public ::testing::Test {
protected:
    // The lookup handed to LoadFile has no value for whatever name it is asked, so nothing from
    // the machine running the tests can enter the settings by that route. The scene is loaded
    // last, once every member it points to has been constructed.
    GameSceneCompositionTest()
        : settings(engine::Settings::LoadFile(
              (ContentRoot / "settings.json").string(),
              [](const std::string&) -> std::optional<std::string> { return std::nullopt; })),
          assets(ContentRoot) {
        runner.Load([this](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            objects = scene::BuildGameScene(loading, context, Services());
        });
        // The runner keeps the container and this is only a borrowed pointer, available after Load
        // and not to be used after Unload.
        container = runner.GetContainer();
    }
    // A destructor's body runs before the members are destroyed, so the scene and its services are
    // taken down while the loop, the settings and the fakes they point to still exist.
    ~GameSceneCompositionTest() override { runner.Unload(); }

    // Collects addresses only. Each object belongs to the fixture and has to outlive the loaded
    // scene, which the explicit Unload in the destructor takes care of.
    game::PlatformServices Services() {
        game::PlatformServices services;
        services.Settings = &settings;
        services.Preferences = &preferences;
        services.HttpClient = &http;
        services.WebSockets = &webSockets;
        services.Assets = &assets;
        services.Tweens = &tweens;
        services.Platform = &platform;
        services.Input = &input;
        services.UiEvents = &events;
        return services;
    }

    // The class pointer is converted to the interface before the comparison, because the interface
    // part of an object may lie at a different address than the object itself. The type name in
    // the message tells which pair failed.
    template <class TImpl, class TContract> void ExpectOneInstance() {
        EXPECT_EQ(static_cast<TContract*>(container->Resolve<TImpl>()), container->Resolve<TContract>())
            << engine::di::TypeName<TImpl>();
    }

    // The order of these members matters. The loop comes first because the tweens, the input and
    // the scene are built on it; the scene comes before the event system, the driver and the
    // runner, which refer to it. Destruction runs in reverse, so nothing outlives what it refers
    // to.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::Settings settings;
    engine::MemoryPreferences preferences;
    engine::net::FakeHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    engine::assets::AssetSystem assets;
    engine::TweenManager tweens{loop};
    engine::input::InputSystem input{loop};
    engine::scene::Scene sceneRoot{loop};
    engine::ui::EventSystem events{sceneRoot};
    engine::testing::UiDriver driver{sceneRoot};
    engine::di::SceneRunner runner{sceneRoot};
    scene::GameSceneObjects objects;
    engine::di::Container* container = nullptr;
};

} // namespace

TEST_F(GameSceneCompositionTest, OneInstanceServesTheClassAndItsInterfaces) {
    ExpectOneInstance<game::MixpanelSdkImplementation, game::IMixpanelImplementation>();
    ExpectOneInstance<game::OrvellsFirebaseAuth, game::IOrvellsFirebaseAuth>();
    ExpectOneInstance<game::FirebaseAppProvider, game::IFirebaseAppProvider>();
    ExpectOneInstance<game::UnlockableLoader, game::IUnlockableLoader>();
    // The controller placed in the scene is the one the container gives out, so services and scene
    // objects act on the same active screen.
    EXPECT_EQ(container->Resolve<game::GameScreenController>(), objects.Screens);
    EXPECT_NE(container->Resolve<game::UserOnboardingServices>(), nullptr);
    EXPECT_NE(container->Resolve<game::UserAuthenticationViewController>(), nullptr);
    EXPECT_NE(dynamic_cast<game::DesktopNotificationManager*>(
                  container->Resolve<game::INotificationsManagerBase>()),
              nullptr)
        << "this desktop build is any other platform";
    EXPECT_EQ(container->Resolve<game::UiSceneryTransitionViewProvider>()
                  ->GetUiSceneryTransitionView()
                  .GetGameObject()
                  .GetName(),
              scene::SceneryTransitionCoverTemplateName)
        << "the scene's cover registered itself";
}

TEST_F(GameSceneCompositionTest, TheStartUpListsAreInBindingOrder) {
    auto launches = container->ResolveAll<game::IInitializeOnLaunch>();
    ASSERT_EQ(launches.size(), 5u);
    // This task has no binding under its own class, so it cannot be resolved for the expected list
    // below. It is checked by a cast and then removed, which leaves the tasks from positions 0, 1,
    // 2 and 4.
    EXPECT_NE(dynamic_cast<game::AdsInitializer*>(launches[3]), nullptr) << "bound to the launch tasks only";
    launches.erase(launches.begin() + 3);
    const std::vector<game::IInitializeOnLaunch*> expectedLaunches{
        container->Resolve<game::UnlockableLoader>(),
        container->Resolve<game::UnlockableDisplayableItemProvider>(),
        container->Resolve<game::InventoryProvider>(), container->Resolve<game::NpcAttributesProvider>()};
    EXPECT_EQ(launches, expectedLaunches);
    const auto postAuthentication = container->ResolveAll<game::IInitializePostAuthentication>();
    // Comparing whole vectors covers the count and the order together: a swapped pair or an
    // additional step fails.
    EXPECT_EQ(postAuthentication, (std::vector<game::IInitializePostAuthentication*>{
                                      container->Resolve<game::SentryConfigurationController>(),
                                      container->Resolve<game::InitDataProvider>()}));
}

TEST_F(GameSceneCompositionTest, TheEagerServicesAndTheCoverListenBeforeTheFirstLaunchTask) {
    EXPECT_FALSE(objects.Kernel->HasStarted()) << "nothing has run a frame yet";
    // Only the shop catalogue, fetched when the container starts.
    ASSERT_EQ(http.Requests().size(), 1u);
    // The host is read from the loaded settings, so the check still holds when the content names
    // another backend. The fatal size check above protects the index.
    EXPECT_EQ(http.Requests()[0].Url, settings.GetString("BackendBaseUrl") + "/get-shop-catalogue");
    // UnlockedIdsProvider, InventoryProvider, ShopCatalogueProvider, NpcSelectionServices, CaringProvider,
    // AdsAvailabilityProvider, DailyRewardsProvider, DecorationLocationDataProvider, CurrencyDataProvider,
    // NpcCollectionDataProvider, NpcCustomizationServices, UserOnboardingChoiceProvider, UserNameServices and
    // TutorialController.
    EXPECT_EQ(container->Resolve<game::InitDataProvider>()->InitDataFetchedEvent().SubscriberCount(), 14u);
    EXPECT_EQ(container->Resolve<game::AdsShowListener>()->RewardedAdShowCompletedEvent().SubscriberCount(),
              1u)
        << "the reward provider";
    // Together with the line before, this follows the ad reward from the show listener to the
    // reward provider and on to the availability provider. Each link has to be in place before an
    // ad can be shown.
    EXPECT_EQ(container->Resolve<game::AdsRewardProvider>()->OnAdResponseDataFetched().SubscriberCount(), 1u)
        << "the availability provider";
    EXPECT_EQ(container->Resolve<game::IOrvellsFirebaseAuth>()->StartupAuthAttemptedEvent().SubscriberCount(),
              1u);
    // The loading screen covers the view while the room is still hidden. The intro test below
    // expects both to be the other way round once the start-up has run.
    EXPECT_TRUE(objects.Loading->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(objects.Companions.NpcContainer->IsActiveSelf()) << "the room waits for the sign-in check";
}

TEST_F(GameSceneCompositionTest, ANewPlayerSeesTheIntroOnceTheStartUpHasRun) {
    engine::ScopedLogCapture capture; // the AI service's traits are not scripted here
    // Each round steps at most 3 frames, then waits for work posted from the worker if the screen
    // is still missing. Stepping alone could use up the frames before the worker has finished
    // reading. After 200 rounds, at most 600 frames, the loop gives up and the checks below report
    // the failure.
    for (int i = 0; i < 200 && !objects.Kernel->HasDisplayedStartingScreen(); ++i) {
        if (!loop.StepUntil([this] { return objects.Kernel->HasDisplayedStartingScreen(); }, 3)) {
            loop.WaitForPostedWork(10.0); // the catalogue is read on a worker
        }
    }
    // One more frame after the starting screen is reported, so the checks see the scene as it
    // stands a frame later.
    loop.Step();
    EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<game::UserInitialOnboardingGameScreen>(
        objects.Screens->ActiveGameScreen()));
    EXPECT_EQ(scene::DisplayedRootViewName(*container), "InitialOnboarding");
    std::vector<std::string> texts{"Welcome to Lumakin", "Your new companions live in a cosy little room.",
                                   "Continue"};
    // The list is compared whole, in order, so the expected texts depend on the build: three in a
    // production version and four otherwise, with the toggle last.
    if (!game::CodeStatics::IsProdVersion) {
        texts.push_back("D"); // the debug panel's toggle
    }
    EXPECT_EQ(driver.VisibleTexts(), texts);
    EXPECT_FALSE(objects.Loading->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(objects.Companions.NpcContainer->IsActiveSelf());
    EXPECT_EQ(loop.TargetFrameRate(), game::GameplayKernel::TargetFrameRate);
}

TEST_F(GameSceneCompositionTest, EveryRootViewTemplateBuildsAViewOfItsType) {
    auto* ui = container->Resolve<game::UiControlServices>();
    // The cases come from the scene's own template list, so a new root view is covered without a
    // change here. The trace adds the template's name to a failure, which the shared checks could
    // not tell apart.
    for (const game::UiObjectTemplate& view : scene::GameRootViewTemplates()) {
        SCOPED_TRACE(view.TemplateName);
        ui->DisplayRootUi(view.UiElementType);
        // Fatal, because the next two lines go through the displayed view.
        ASSERT_NE(ui->GetDisplayedRootView(), nullptr);
        EXPECT_EQ(ui->GetDisplayedRootView()->UiElementType, view.UiElementType);
        EXPECT_EQ(ui->GetDisplayedRootView()->GetGameObject().GetName(), view.TemplateName);
    }
}

TEST_F(GameSceneCompositionTest, TheChatTutorialRegistersAFrameInAndPointsAtTheChatsControls) {
    engine::ScopedLogCapture capture; // the start-up's calls are not scripted here
    auto* tutorials = container->Resolve<game::TutorialController>();
    EXPECT_FALSE(tutorials->IsInitialized());
    // The first frame initializes the controller. Asking about or starting a tutorial comes after
    // it, which is why this check is fatal.
    loop.Step();
    ASSERT_TRUE(tutorials->IsInitialized());
    EXPECT_FALSE(tutorials->IsTutorialFinished(scene::ChatTutorialId));

    // The chat has to be displayed and given a frame before its places are looked up, since they
    // are registered by the view's controls and not by the tutorial.
    container->Resolve<game::UiControlServices>()->DisplayRootUi(game::UiElementType::Chat);
    loop.Step();
    auto* locations = container->Resolve<game::TutorialTooltipLocationProvider>();
    for (auto type : {game::TutorialTooltipLocationType::NpcMessageInputField,
                      game::TutorialTooltipLocationType::NpcMessageGeneral,
                      game::TutorialTooltipLocationType::NpcContinueFromMessaging}) {
        EXPECT_TRUE(locations->TooltipLocationExists(type)) << game::ToName(type);
    }
    const std::string hello = "Say hello to your new friend: type a message and send it.";
    auto texts = driver.VisibleTexts();
    // The text must be absent before the start and present once after it. Checking only the second
    // count would also pass if the tooltip had been on screen all along.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), hello), 0);
    tutorials->TryStartTutorial(scene::ChatTutorialId, 0);
    texts = driver.VisibleTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), hello), 1);
    // The tooltip's press moves on to the replies' step.
    tutorials->TryStartTutorial(scene::ChatTutorialId, 1);
    // The tutorial was just started again at index 1, so a single press has to lead from there to
    // the step whose id is "OpenMenu".
    driver.Click("TooltipButton");
    EXPECT_EQ(tutorials->GetCurrentTutorialStep()->OptionalStepId, "OpenMenu");
}

TEST_F(GameSceneCompositionTest, EveryFirstRunTutorialStepPointsAtAPlaceItsScreensRegister) {
    engine::ScopedLogCapture capture; // the start-up's calls are not scripted here
    loop.Step();
    auto* ui = container->Resolve<game::UiControlServices>();
    // Each view is displayed once so that its controls can register their places. Only the shop is
    // on screen at the end, yet the steps checked below belong to the earlier views too, so a
    // place has to stay known after its view is replaced.
    for (auto view : {game::UiElementType::Chat, game::UiElementType::MainMenu, game::UiElementType::Caring,
                      game::UiElementType::Shop}) {
        ui->DisplayRootUi(view);
    }
    loop.Step();
    auto* tutorials = container->Resolve<game::TutorialController>();
    auto* locations = container->Resolve<game::TutorialTooltipLocationProvider>();
    // Each row holds a tutorial's id and its number of steps, 3 + 4 + 4 = 11 in all. A step added
    // to or removed from a tutorial needs a new number here.
    const std::vector<std::pair<std::string, int>> expected{
        {scene::ChatTutorialId, 3}, {scene::CaringTutorialId, 4}, {scene::ShopTutorialId, 4}};
    // Catches a tutorial that was added to the templates without a row in the list above, which
    // the loop would otherwise skip unnoticed.
    ASSERT_EQ(scene::FirstRunTutorialTemplates().size(), expected.size());
    for (const auto& [id, steps] : expected) {
        for (int index = 0; index < steps; ++index) {
            // Steps are started directly by index, so each one is checked without playing through
            // those before it.
            tutorials->TryStartTutorial(id, index);
            game::TutorialStepBase* step = tutorials->GetCurrentTutorialStep();
            // Fatal because the step is dereferenced below; the id and index in the message tell
            // which of the steps is missing.
            ASSERT_NE(step, nullptr) << id << " " << index;
            EXPECT_FALSE(step->TooltipText.empty()) << id << " " << index;
            const game::TutorialTooltipLocationType type = step->TutorialTooltipLocationType;
            // the shop item's place is made when the food tab lists the item
            if (type != game::TutorialTooltipLocationType::ShopItem) {
                EXPECT_TRUE(locations->TooltipLocationExists(type)) << id << " " << game::ToName(type);
            }
        }
        // The index equals the number of steps, one past the last. For the chat tutorial that is 3
        // after the steps 0, 1 and 2, and starting there has to mark the tutorial as finished.
        tutorials->TryStartTutorial(id, steps);
        EXPECT_TRUE(tutorials->IsTutorialFinished(id)) << id;
    }
}

TEST(NotificationsBindingTest, AnIPhoneBuildBindsNoManager) {
    engine::FrameLoop loop;
    testsupport::GlobalSceneReferences references{loop};
    // The references stand in for the scene objects that the installer needs. They are applied
    // once, and the same installer then serves both containers.
    game::GlobalBindsInstaller global;
    references.Apply(global);
    // Each row pairs a platform with whether a manager is expected. The second row shows that the
    // binding is normally there, so the first cannot pass merely because the installer never adds
    // it.
    for (auto [platform, bound] : {std::pair{engine::di::PlatformKind::IPhone, false},
                                   std::pair{engine::di::PlatformKind::Other, true}}) {
        // A new container for each platform, so that no binding carries over from the row before.
        engine::di::Container container{&loop};
        // The platform has to be set before Install, because the choice of bindings depends on it.
        container.SetPlatform(platform);
        container.Install(global);
        EXPECT_EQ(container.HasBinding<game::INotificationsManagerBase>(), bound);
    }
}
