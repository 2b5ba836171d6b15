/*
 * Shows real screens through a GameScreenController and compares the order of their side effects
 * with lists of strings. The fixture builds a scene with one view and one camera per type, then
 * hangs listeners on them that append to a shared trace. A test puts the scene into a known state,
 * clears the trace, shows a screen or runs the starting flow, and then reads the trace and the
 * active screen's kind. Clearing at the right moment matters, because set-up steps and the screen
 * being left write to the same list. The first-run tests steer the flow with player data fetched
 * before DisplayStartingScreen is called.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/text/TypeName.h"
#include "engine/ui/EventSystem.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Caring/CaringProvider.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Screens/ActivitiesGameScreen.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/Screens/RewardsGameScreen.h"
#include "game/Screens/ShopGameScreen.h"
#include "game/Screens/UnavailableGameScreen.h"
#include "game/Screens/UserInitialOnboardingGameScreen.h"
#include "game/Screens/UserNameSelectGameScreen.h"
#include "game/Screens/UserOnboardingGameScreen.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/Decorations/DecorationEditController.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"
#include "game/UI/UserAuthentication/UserNameViewHelper.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UserData/UserNameServices.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"
#include "tests/game/UIControl/UiFrameTestScene.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/OnboardingFlowBindings.h"
#include "tests/game/support/PlayerDataFetch.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using game::CameraType;
using game::GameScreen;
using game::UiElementType;

// Global because the components, the analytics double and the event lambdas all append to it
// without knowing the fixture. The fixture's constructor empties it, so entries from one test do
// not reach the next in the same process.
std::vector<std::string> trace;

// Notes when its object is shown or hidden.
class TraceActivity : public engine::scene::Component {
public:
    std::string OnText;
    std::string OffText;
    void OnEnable() override {
        // An empty text records nothing. The texts are assigned after AddComponent returns, so an
        // enable that runs while the component is being added leaves no entry, and the cameras,
        // which get no OffText, are silent when they are switched off.
        if (!OnText.empty()) {
            trace.push_back(OnText);
        }
    }
    void OnDisable() override {
        if (!OffText.empty()) {
            trace.push_back(OffText);
        }
    }
};

// Puts analytics events in the same list as views, cameras and buttons, so that their relative
// order can be compared. The override does not call the base class, so an event ends up in the
// trace alone.
class TraceMixpanel : public testsupport::RecordingMixpanel {
public:
    void TrackEvent(game::OrvellsAnalyticsEvent eventKey) override {
        trace.push_back("analytics " + std::string(game::ToName(eventKey)));
    }
};

// Adds nothing to the base screen. Showing it makes the screen under test leave, and what then
// lands in the trace comes from that leaving.
class Neutral : public GameScreen {};
// Registered as the chat kind, which the screens here lead back to.
class ChatStandIn : public GameScreen {};

// The fixture registers a root view for each of these and listens to it. A screen whose view type
// is absent here has no view to show in this scene, so a new kind needs its type added and the
// array size raised.
constexpr std::array<UiElementType, 18> ViewTypes{UiElementType::InitialOnboarding,
                                                  UiElementType::SignInSelect,
                                                  UiElementType::EmailSignIn,
                                                  UiElementType::EmailSignUp,
                                                  UiElementType::UserNameSelection,
                                                  UiElementType::UserOnboarding,
                                                  UiElementType::NpcSelect,
                                                  UiElementType::LiveTalk,
                                                  UiElementType::Activities,
                                                  UiElementType::MainMenu,
                                                  UiElementType::Inventory,
                                                  UiElementType::Settings,
                                                  UiElementType::Memories,
                                                  UiElementType::Rewards,
                                                  UiElementType::Shop,
                                                  UiElementType::Social,
                                                  UiElementType::Caring,
                                                  UiElementType::DecorationEdit};

// One traced camera object is made for each of these. The types the screens switch to, and the one
// Reset starts from, have to be in the list.
constexpr std::array<CameraType, 5> CameraTypes{CameraType::Default, CameraType::NpcTopHalf,
                                                CameraType::DecorationEdit,
                                                CameraType::NpcCustomizationPreview, CameraType::NpcChatView};

// Gives the name used both for the camera object and for its trace entry. The lookup is
// dereferenced without a check, so the type must have a name in the enum's table.
std::string Name(CameraType type) {
    return std::string(*engine::json::EnumName(type));
}

// Adds what the screens need to the bindings of the UI frame. It keeps references and plain
// pointers to objects owned by the fixture, so those must outlive the loaded scene.
class ScreenBinds : public uiframetest::UiFrameInstaller {
public:
    ScreenBinds(game::IOrvellsFirebaseAuth& auth, game::InitDataProvider& playerData,
                game::SetUserNameEndpoint& setUserName, game::IMixpanelImplementation& mixpanel,
                game::NpcSelectionServices& selection)
        : _auth(auth), _playerData(playerData), _setUserName(setUserName), _mixpanel(mixpanel),
          _selection(selection) {}
    // Both pointers are null at first and are filled in the load callback. InstallBindings hands
    // over their values as they are at that moment, so they have to be set before it runs.
    game::CameraController* Cameras = nullptr;
    game::CaringFeedingServices* Feeding = nullptr;

    void InstallBindings(engine::di::Container& container) override {
        UiFrameInstaller::InstallBindings(container);
        container.Bind<game::CameraController>().FromInstance(Cameras);
        container.Bind<game::IMixpanelImplementation>().FromInstance(_mixpanel);
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(_auth);
        container.Bind<game::InitDataProvider>().FromInstance(_playerData);
        container.Bind<game::UserAuthenticationViewController>();
        // Made by a factory because its constructor takes the references held here. NonLazy has it
        // built with the container, without waiting for someone to resolve it.
        container.Bind<game::UserNameServices>()
            .FromFactory([this](engine::di::Injector&) {
                return std::make_unique<game::UserNameServices>(_playerData, _setUserName, _mixpanel);
            })
            .NonLazy();
        container.Bind<game::NpcSelectionServices>().FromInstance(&_selection);
        testsupport::BindOnboardingFlow(container, _mixpanel, _playerData);
        container.Bind<game::CaringFeedingServices>().FromInstance(Feeding);
        // The loader needs the transition view provider by reference, so the factory resolves that
        // first from the same container.
        container.Bind<game::SceneryLoader>().FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<game::SceneryLoader>(
                *injector.Resolve<game::UiSceneryTransitionViewProvider>());
        });
        container.Bind<game::DecorationEditController>();
    }

private:
    game::IOrvellsFirebaseAuth& _auth;
    game::InitDataProvider& _playerData;
    game::SetUserNameEndpoint& _setUserName;
    game::IMixpanelImplementation& _mixpanel;
    game::NpcSelectionServices& _selection;
};

// The screen kinds over the real UI frame, top bar and camera controller: one root view per type (each
// with the top bar), one virtual camera per type, and a trace of what the screens do: analytics events,
// root views shown (with their page), cameras made live, top-bar buttons shown and hidden, and the back
// button's owner subscribing and leaving.
class GameScreensTest : public testsupport::CompanionServicesTest {
protected:
    // The steps depend on each other: templates are registered before the frame is built, the
    // scene is loaded before services are resolved, and views are displayed before their events
    // can be subscribed to.
    GameScreensTest() {
        trace.clear();
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        std::vector<game::UiObjectTemplate> views;
        for (UiElementType type : ViewTypes) {
            // For the shop this gives the template name "ShopView". The same name goes into the
            // registry and into the view list, which is how the frame's provider is told about the
            // template.
            const std::string name = game::ToText(type) + "View";
            uiframetest::RegisterRootView(registry, name, type, game::UiCanvasType::Default,
                                          game::UiTransitionType::None,
                                          {game::UiOverlayElementType::TopButtons});
            views.push_back({name, type, game::UiCanvasType::Default});
        }
        // The callback fills the scene and hands the installer the objects that exist only once
        // the scene is being built: the camera controller here, and the feeding services from the
        // fixture.
        runner.Load([&](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& binds = context.AddInstaller<ScreenBinds>(Endpoints.Auth, Provider, Endpoints.SetUserName,
                                                            mixpanel, Selection);
            binds.BuildFrame(loading);
            binds.Provider->SetUiObjects(views);
            screens = binds.Screens;
            engine::scene::GameObject& rig = loading.CreateObject("CameraRig");
            binds.Cameras = cameras = &rig.AddComponent<game::CameraController>();
            binds.Feeding = &feeding;
            for (CameraType type : CameraTypes) {
                engine::scene::GameObject& camera = loading.CreateObject(Name(type), &rig);
                camera.AddComponent<engine::camera::VirtualCamera>();
                camera.AddComponent<game::CameraObjectInstance>().SetCameraType(type);
                // Becoming live is seen as the camera's object being enabled, which gives for
                // example "camera Default". No text is set for going off, so a switch adds one
                // entry and not two.
                camera.AddComponent<TraceActivity>().OnText = "camera " + Name(type);
            }
        });
        ui = Resolve<game::UiControlServices>();
        topButtons = Resolve<game::TopButtonsServices>();
        for (UiElementType type : ViewTypes) {
            // Each view is displayed once so that it can be fetched and subscribed to. The "view
            // ..." entries in the tests rely on the same view object being shown again later.
            // Subscribing after the display keeps this first showing from being announced to the
            // new listener.
            ui->DisplayRootUi(type);
            ui->GetDisplayedRootView()->UiShownEvent().Subscribe(
                [](game::UiObjectView* view, const game::UiObjectViewArgs& args) {
                    // The page is added only when the screen passes one: "view Rewards Daily" with
                    // a page, "view Social" without.
                    trace.push_back("view " + game::ToText(view->UiElementType) +
                                    (args.ExtraInfo ? " " + *args.ExtraInfo : ""));
                });
        }
        // Listens to the button objects themselves, so an entry means that a button's state really
        // changed. Hiding a button that is already hidden adds nothing.
        auto& back = driver.Get("BackButton").AddComponent<TraceActivity>();
        back.OnText = "back shown";
        back.OffText = "back hidden";
        auto& menu = driver.Get("MenuButton").AddComponent<TraceActivity>();
        menu.OnText = "menu shown";
        menu.OffText = "menu hidden";
        Selection.NpcShowEvent().Subscribe([](game::NpcSelectionServices*, const engine::EmptyArgs&) {
            trace.push_back("companion shown");
        });
        Selection.NpcHideEvent().Subscribe([](game::NpcSelectionServices*, const engine::EmptyArgs&) {
            trace.push_back("companion hidden");
        });
        // The callback gives only the new count, so it is compared with the last one: 0 to 1
        // records "back owner in", and 1 to 0 records "back owner out". The remembered count is
        // updated afterwards, or the next comparison would be wrong.
        topButtons->BackButtonPressedEvent().SetSubscriberCountChanged([this](std::size_t count) {
            trace.push_back(count > _backOwners ? "back owner in" : "back owner out");
            _backOwners = count;
        });
    }

    // A destructor's body runs before the members are destroyed, so the scene is unloaded while
    // the services, providers and analytics double that its container refers to still exist.
    ~GameScreensTest() override { runner.Unload(); }

    template <class T> T* Resolve() { return runner.GetContainer()->Resolve<T>(); }

    // The state every row starts from: the neutral screen, the DecorationEdit camera, the top bar with the
    // menu button only, an empty trace.
    void Reset() {
        // Going to the neutral screen comes first because leaving a screen can itself switch the
        // camera: the main menu goes back to Default. Done after the camera switch, that would
        // undo the DecorationEdit start.
        screens->ShowGameScreen(std::make_shared<Neutral>());
        // Starting away from Default makes a screen's switch to Default visible, as for the live
        // talk screen. A switch to the camera that is already active adds no entry.
        cameras->SwitchActiveCamera(CameraType::DecorationEdit);
        topButtons->SetButtonsVisibility(game::TopButtonVisibilityArgs(false, true));
        // Comes last, to drop the entries made by the three steps above.
        trace.clear();
    }

    // The active screen's kind, or the kind a stand-in stands for.
    std::string ActiveKind() const {
        GameScreen* active = screens->ActiveGameScreen();
        if (!active) {
            return "none";
        }
        if (auto* unavailable = dynamic_cast<game::UnavailableGameScreen*>(active)) {
            return unavailable->GetKindName() + " (unavailable)";
        }
        if (dynamic_cast<ChatStandIn*>(active)) {
            return "AiNpcChatGameScreen";
        }
        // The typeid of the dereferenced pointer is that of the actual screen class, not of
        // GameScreen. For game::ShopGameScreen the text after the last "::" is "ShopGameScreen",
        // which is also the name the factory takes. The cut expects the class to be inside a
        // namespace.
        std::string name = engine::DemangleTypeName(typeid(*active));
        return name.substr(name.rfind("::") + 2);
    }

    // Members are built in the order written here and destroyed in reverse. The scene therefore
    // stands before the event system, driver and runner that take it, and caring and inventory
    // stand before the feeding services.
    engine::platform::Platform platform;
    TraceMixpanel mixpanel;
    game::TutorialEventsListener tutorial;
    game::CaringProvider caring{Endpoints.NpcChecklistAction,
                                Endpoints.SetNpcHappiness,
                                Selection,
                                RemoteConfigs,
                                Provider,
                                tutorial,
                                mixpanel,
                                Loop};
    game::ItemTemplateScriptableObjectProvider& itemTemplates =
        Content.Scene.CreateObject("Items").AddComponent<game::ItemTemplateScriptableObjectProvider>();
    game::InventoryProvider inventory{itemTemplates, Provider};
    game::CaringFeedingServices feeding{caring, inventory, tutorial};
    game::GameScreenFactory::ScopedKind chat{"AiNpcChatGameScreen", [] {
                                                 return std::make_shared<ChatStandIn>();
                                             }};
    engine::scene::Scene scene{Loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    game::GameScreenController* screens = nullptr;
    game::CameraController* cameras = nullptr;
    game::UiControlServices* ui = nullptr;
    game::TopButtonsServices* topButtons = nullptr;

private:
    // The number of back-button subscribers at the last notification.
    std::size_t _backOwners = 0;
};

// One line of the table. Show is the exact trace of showing the kind from the state Reset leaves,
// and Hide is the exact trace of leaving it for the neutral screen.
struct KindRow {
    const char* Kind;
    std::vector<std::string> Show;
    std::vector<std::string> Hide;
    // The kind the top bar's back button leads to; the kind itself when it has no back handler.
    const char* Back;
};

// The change from Reset's menu-only top bar to back only: two entries, in this order.
const std::vector<std::string> BackButtonOnly{"back shown", "menu hidden"};

// The first list is taken by value, so the append works on a copy and shared lists such as
// BackButtonOnly stay as they are. Nesting the calls decides whether "back owner in" comes before
// the button entries, as for settings, or after them, as for the inventory.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(GameScreensTest, EveryKindShowsItsViewCameraTopBarAndEventInOrderAndLeadsBack) {
    Endpoints.Auth.SignOut().MarkObserved(); // so that no first-run kind skips
    // An empty Hide says that leaving must record nothing. The shop and caring kinds show the back
    // button but list no "back owner in": they do not subscribe to it, so a click leaves them
    // active and Back repeats their own name.
    const std::vector<KindRow> rows{
        {"UserInitialOnboardingGameScreen",
         {"view InitialOnboarding"},
         {},
         "UserInitialOnboardingGameScreen"},
        {"UserAuthenticationGameScreen", {"view SignInSelect"}, {}, "UserAuthenticationGameScreen"},
        {"UserEmailSignInGameScreen", {"view EmailSignIn"}, {}, "UserEmailSignInGameScreen"},
        {"UserEmailSignUpGameScreen", {"view EmailSignUp"}, {}, "UserEmailSignUpGameScreen"},
        {"UserNameSelectGameScreen", {"view UserNameSelection"}, {}, "UserNameSelectGameScreen"},
        {"UserOnboardingGameScreen", {"view UserOnboarding"}, {}, "UserOnboardingGameScreen"},
        {"AiLiveTalkGameScreen",
         {"view LiveTalk", "analytics VoiceChatDisplayed", "camera Default"},
         {},
         "AiLiveTalkGameScreen"},
        {"ActivitiesGameScreen",
         Join({"view Activities"}, Join(BackButtonOnly, {"back owner in"})),
         {"back owner out"},
         "AiNpcChatGameScreen"},
        {"MainMenuGameScreen",
         Join({"analytics MainMenuOpened", "view MainMenu", "camera NpcTopHalf"},
              Join(BackButtonOnly, {"back owner in"})),
         {"camera Default", "back owner out"},
         "AiNpcChatGameScreen"},
        {"InventoryGameScreen",
         Join({"analytics InventoryOpened", "view Inventory"}, Join(BackButtonOnly, {"back owner in"})),
         {"back owner out"},
         "MainMenuGameScreen"},
        {"SettingsGameScreen",
         Join({"analytics SettingsOpened", "view Settings", "back owner in"}, BackButtonOnly),
         {"back owner out"},
         "MainMenuGameScreen"},
        {"MemoriesGameScreen",
         Join({"analytics MemoriesOpened", "view Memories", "back owner in"}, BackButtonOnly),
         {"back owner out"},
         "SettingsGameScreen"},
        {"RewardsGameScreen",
         Join({"view Rewards Daily"}, Join(BackButtonOnly, {"back owner in"})),
         {"back owner out"},
         "MainMenuGameScreen"},
        {"ShopGameScreen",
         Join({"analytics ShopOpened", "view Shop Cosmetics", "camera NpcCustomizationPreview"},
              BackButtonOnly),
         {"camera Default"},
         "ShopGameScreen"},
        {"SocialGameScreen",
         Join({"view Social"}, Join(BackButtonOnly, {"back owner in"})),
         {"back owner out"},
         "MainMenuGameScreen"},
        {"CaringGameScreen", Join({"view Caring"}, BackButtonOnly), {}, "CaringGameScreen"},
        // The camera is DecorationEdit already when each row starts.
        {"DecorationEditGameScreen",
         {"view DecorationEdit", "companion hidden"},
         {"camera Default", "companion shown"},
         "DecorationEditGameScreen"},
    };
    std::vector<std::string> listed;
    for (const KindRow& row : rows) {
        listed.emplace_back(row.Kind);
    }
    listed.emplace_back("AiNpcChatGameScreen"); // its own order is pinned by the chat screen's test
    // Both lists are sorted, so the order of registration does not matter. A newly registered kind
    // fails the comparison until it has a row. The companion choice has no row and is tested
    // separately further down.
    std::vector<std::string> known = game::GameScreenFactory::KnownKinds();
    std::sort(listed.begin(), listed.end());
    std::sort(known.begin(), known.end());
    EXPECT_EQ(known, listed) << "every parameterless kind is listed";
    // Each row runs twice from a clean state: once for the traces of showing and leaving, and once
    // more for the back button, since the first run has already left the screen.
    for (const KindRow& row : rows) {
        SCOPED_TRACE(row.Kind);
        Reset();
        screens->ShowGameScreen(game::GameScreenFactory::Create(row.Kind));
        EXPECT_EQ(ActiveKind(), row.Kind);
        EXPECT_EQ(trace, row.Show);

        // Cleared between the two halves, so that Hide holds the steps of leaving alone.
        trace.clear();
        screens->ShowGameScreen(std::make_shared<Neutral>());
        EXPECT_EQ(trace, row.Hide);

        Reset();
        screens->ShowGameScreen(game::GameScreenFactory::Create(row.Kind));
        // Kinds that leave the back button hidden are clicked too, so it is shown by hand first.
        // Where nobody has subscribed, the click must change nothing; from the memories screen it
        // must lead to settings.
        topButtons->SetButtonsVisibility(game::TopButtonVisibilityArgs(true, true));
        driver.Click("BackButton");
        EXPECT_EQ(ActiveKind(), row.Back);
        Loop.Step(); // the screens left go at the end of the frame
    }
}

TEST_F(GameScreensTest, TheActivitiesTakeTheChatCameraOnlyWhenOpenedFromTheChat) {
    Reset();
    screens->ShowGameScreen(std::make_shared<ChatStandIn>());
    trace.clear();
    screens->ShowGameScreen(std::make_shared<game::ActivitiesGameScreen>());
    // In the table the same screen comes from the neutral one and has no camera entry. Here
    // "camera NpcChatView" comes right after the view and before the top bar changes.
    EXPECT_EQ(trace,
              Join({"view Activities", "camera NpcChatView"}, Join(BackButtonOnly, {"back owner in"})));
    screens->ShowGameScreen(std::make_shared<Neutral>());
    // Unlike the main menu, this screen does not go back to Default when it is left.
    EXPECT_EQ(cameras->GetCurrentActiveCameraType(), CameraType::NpcChatView) << "left as it is";
}

TEST_F(GameScreensTest, RewardsAndShopOpenTheirGivenPageAndASecondOneOfTheKindIsIgnored) {
    Reset();
    screens->ShowGameScreen(
        game::GameScreenFactory::CreateWithViewArgs("RewardsGameScreen", {UiElementType::Rewards, "Levels"}));
    // The first entry is enough here, as the remaining steps are compared in full by the table
    // test.
    EXPECT_EQ(trace.front(), "view Rewards Levels");
    trace.clear();
    screens->ShowGameScreen(std::make_shared<game::RewardsGameScreen>());
    // An empty trace also shows that the active screen was not hidden and shown again, which would
    // have recorded its back-button owner leaving and returning.
    EXPECT_TRUE(trace.empty()) << "the rewards screen is active: its daily page is not opened";

    screens->ShowGameScreen(
        game::GameScreenFactory::CreateWithViewArgs("ShopGameScreen", {UiElementType::Shop, "Diamonds"}));
    // Searched for and not taken from the front, because the shop records its analytics event
    // before its view.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "view Shop Diamonds"), trace.end());
}

TEST_F(GameScreensTest, ANewPlayerStartsOnTheIntro) {
    Endpoints.Auth.SignOut().MarkObserved();
    screens->DisplayStartingScreen();
    EXPECT_EQ(ActiveKind(), "UserInitialOnboardingGameScreen");
    // Checks the displayed view as well as the screen object, so a screen that became active
    // without showing its view would be noticed.
    EXPECT_EQ(ui->GetDisplayedRootView()->UiElementType, UiElementType::InitialOnboarding);
}

TEST_F(GameScreensTest, ASignedInPlayerWithoutANameStopsAtTheNameOnlyShowingIt) {
    // The name is null, so the flow must stop there even though the survey is open too: the name
    // is asked for first.
    Fetch(R"({"UserName": null, "IsOnboardingComplete": false})");
    trace.clear();
    screens->DisplayStartingScreen();
    EXPECT_EQ(ActiveKind(), "UserNameSelectGameScreen");
    // The whole trace is compared, so a screen that was passed over and had shown its view or sent
    // an event on the way would fail the test.
    EXPECT_EQ(trace, (std::vector<std::string>{"view UserNameSelection"}));
}

TEST_F(GameScreensTest, ANamedPlayerStopsAtTheSurveyUntilItIsComplete) {
    // The same data as in the test before, but with a name. That alone moves the stop from the
    // name to the survey.
    Fetch(R"({"UserName": "Mira", "IsOnboardingComplete": false})");
    screens->DisplayStartingScreen();
    EXPECT_EQ(ActiveKind(), "UserOnboardingGameScreen");
}

TEST_F(GameScreensTest, AReturningPlayerWhoseCompanionIsOwnedPassesEveryFirstRunScreenToTheChat) {
    // The selected companion is npc-a and the inventory holds one item-a. With the same inventory
    // and npc-b selected, the next test stops at the companion choice, so it is ownership and not
    // merely a selected id that lets the flow pass.
    Fetch(
        R"({"UserName": "Mira", "IsOnboardingComplete": true, "InventoryData": {"ItemCounts": {"item-a": 1}},
              "NpcData": {"SelectedNpcId": "npc-a"},
              "Choices": {"AgeRange": "25-34", "DownloadReason": "Curious", "Familiarity": "New",
                          "Personal": "Likes tea", "UserMotive": "Fun"}})");
    trace.clear();
    screens->DisplayStartingScreen();
    EXPECT_EQ(ActiveKind(), "AiNpcChatGameScreen");
    EXPECT_TRUE(trace.empty()) << "none of the screens passed over showed";
}

TEST_F(GameScreensTest, AReturningPlayerWithoutAnOwnedCompanionStopsAtTheCompanionChoice) {
    // Two ways to lack a companion: no selected id at all, and an id that the held item does not
    // make the player own.
    for (const char* npcData : {R"({})", R"({"SelectedNpcId": "npc-b"})"}) {
        SCOPED_TRACE(npcData);
        // In the second round this also takes the companion choice of the first round off the
        // screen, so that it has to be shown anew.
        Reset();
        Fetch(std::string(R"({"UserName": "Mira", "IsOnboardingComplete": true,)") +
              R"("InventoryData": {"ItemCounts": {"item-a": 1}}, "NpcData": )" + npcData + "}");
        trace.clear();
        screens->DisplayStartingScreen();
        EXPECT_EQ(ActiveKind(), "NpcSelectGameScreen");
        // On the way through the first run: neither back nor menu.
        EXPECT_EQ(trace, (std::vector<std::string>{"view NpcSelect", "camera NpcTopHalf", "menu hidden"}));
    }
}

TEST_F(GameScreensTest, TheCompanionChoiceUndoesAnUnconfirmedSelectionWhenLeftAndNeverSkipsWhenAskedNotTo) {
    Fetch(
        R"({"UserName": "Mira", "IsOnboardingComplete": true, "InventoryData": {"ItemCounts": {"item-a": 1}},
              "NpcData": {"SelectedNpcId": "npc-a"}})");
    Reset();
    // The player owns the selected companion, which would let the starting flow pass this screen.
    // The helper makes it with skipping turned off, so it has to stay.
    screens->ShowGameScreen(Resolve<game::GameScreenHelper>()->GetEarlyOnboardingCompletedGameScreen());
    EXPECT_EQ(ActiveKind(), "NpcSelectGameScreen") << "the early end of the survey cannot skip";
    // An assertion, because the checks below mean nothing unless a different companion is really
    // selected and still unconfirmed.
    ASSERT_TRUE(Selection.TrySetSelection(testsupport::NpcB));
    trace.clear();
    screens->ShowGameScreen(std::make_shared<Neutral>());
    // Leaving puts back npc-a, the id from the fetched data.
    EXPECT_EQ(Selection.GetSelectedNpcId(), testsupport::NpcA);
    EXPECT_EQ(trace, (std::vector<std::string>{"camera Default"}));
}

TEST_F(GameScreensTest, TheSurveyStaysWhileNoPlayerDataIsHeld) {
    // The name is set through the service and nothing is fetched, so the flow passes the name
    // screen but has no player data that says the survey is complete.
    Resolve<game::UserNameServices>()->TrySetUserName("Mira");
    screens->DisplayStartingScreen();
    EXPECT_EQ(ActiveKind(), "UserOnboardingGameScreen");
}

TEST_F(GameScreensTest, TheSignInHelpersLeadToTheNameAndThenToTheSurvey) {
    auto* controller = Resolve<game::UserAuthenticationViewController>();
    EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<game::UserNameSelectGameScreen>(
        controller->UserAuthenticationSuccessGameScreen().get()));
    // The flag must not change which kind of screen follows the name, so both values are tried.
    for (bool canSkip : {false, true}) {
        EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<game::UserOnboardingGameScreen>(
            game::UserNameViewHelper::GetUserNameSelectedGameScreen(canSkip).get()));
    }
    // Signed out for the same reason as in the table test: the name screen must stay when it is
    // shown below.
    Endpoints.Auth.SignOut().MarkObserved();
    controller->AuthenticationSuccess();
    EXPECT_EQ(ActiveKind(), "UserNameSelectGameScreen");
    controller->RequestedEmailSignIn();
    EXPECT_EQ(ActiveKind(), "UserEmailSignInGameScreen");
    controller->RequestedEmailSignUp();
    EXPECT_EQ(ActiveKind(), "UserEmailSignUpGameScreen");
    controller->ShowDefaultScreen();
    EXPECT_EQ(ActiveKind(), "UserAuthenticationGameScreen");
}
