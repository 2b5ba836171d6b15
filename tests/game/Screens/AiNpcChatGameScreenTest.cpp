/*
 * Runs the AI chat screen inside a small UI scene and checks the order of its side effects. The
 * fixture loads views, cameras and bindings through a scene runner, and its notification and
 * analytics doubles append to one shared log. Some entries carry a snapshot of the view, camera,
 * orientation and back button at the moment of the call, so a step that moves earlier or later
 * changes the text even if the final state is the same. The last test leaves the menu view out to
 * see what a failed navigation does.
 */
#include "game/Screens/AiNpcChatGameScreen.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/Notifications/FirebaseNotificationInitializer.h"
#include "game/Notifications/INotificationsManagerBase.h"
#include "game/Notifications/NotificationServices.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Common/TopButtonsView.h"
#include "sdk/messaging/FakeFirebaseMessaging.h"
#include "tests/game/UIControl/UiFrameTestScene.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace testsupport;
using ::testing::ElementsAre;

namespace {

// Looks the value up in the enum's JSON name table, so expected strings use those names. A value
// missing from the table gives "?" and makes the comparison fail readably instead of throwing.
std::string Name(game::CameraType type) {
    for (const auto& entry : engine::json::EnumNames<game::CameraType>::Values) {
        if (entry.Value == type) {
            return std::string(entry.Name);
        }
    }
    return "?";
}

// Logs what the screen asks of the notifications and analytics, with the state of the screen's other
// collaborators at that moment.
class AiNpcChatGameScreenTest : public CompanionServicesTest {
protected:
    // Turns each request into one log line. Cancelling a channel and cancelling a scheduled
    // notification get different prefixes, so a test can tell which of the two the screen called.
    class Manager : public game::INotificationsManagerBase {
    public:
        explicit Manager(AiNpcChatGameScreenTest& test) : _test(test) {}
        void CancelNotifications(const std::string& id) override {
            _test.Log.push_back("cancel channel " + id);
        }
        void ScheduleAndRegisterLocalNotification(const std::string& id, const std::string&,
                                                  const std::string&, engine::DateTime, const std::string&,
                                                  int) override {
            _test.Log.push_back("schedule " + id);
        }
        void CancelScheduledNotification(const std::string& id) override {
            _test.Log.push_back("cancel " + id);
        }
        // The snapshot is taken during the call, which shows what was already in place when the
        // player would be asked.
        void RequestNotificationPermission() override { _test.Log.push_back("permission " + _test.State()); }

    private:
        AiNpcChatGameScreenTest& _test;
    };

    class Analytics : public RecordingMixpanel {
    public:
        explicit Analytics(AiNpcChatGameScreenTest& test) : _test(test) {}
        // Logs the event with the state at that moment and does not forward to the base recorder.
        // Overriding one overload hides the base's others, so the using declaration below brings
        // them back.
        void TrackEvent(game::OrvellsAnalyticsEvent eventKey) override {
            _test.Log.push_back(std::string("track ") + std::string(game::ToName(eventKey)) + " " +
                                _test.State());
        }
        using RecordingMixpanel::TrackEvent;

    private:
        AiNpcChatGameScreenTest& _test;
    };

    // Binds the fixture's own objects by pointer, so the container uses the same instances the
    // tests inspect. The camera controller pointer is read when the bindings are installed, so it
    // has to be assigned before that.
    class Binds : public engine::di::IInstaller {
    public:
        explicit Binds(AiNpcChatGameScreenTest& test) : _test(test) {}
        void InstallBindings(engine::di::Container& container) override {
            container.Bind<game::CameraController>().FromInstance(_test.cameras);
            container.Bind<game::NpcSelectionServices>().FromInstance(&_test.Selection);
            container.Bind<game::IMixpanelImplementation>().FromInstance(&_test.analytics);
            container.Bind<game::INotificationsManagerBase>().FromInstance(&_test.manager);
            container.Bind<engine::IPreferences>().FromInstance(&_test.preferences);
            container.Bind<game::NotificationServices>().FromFactory([](engine::di::Injector& injector) {
                return std::make_unique<game::NotificationServices>(
                    *injector.Resolve<game::INotificationsManagerBase>(),
                    *injector.Resolve<engine::IPreferences>());
            });
            // The factory captures this installer, which therefore has to stay alive until the
            // initializer has been built.
            container.Bind<game::FirebaseNotificationInitializer>()
                .FromFactory([this](engine::di::Injector&) {
                    return std::make_unique<game::FirebaseNotificationInitializer>(_test.messaging);
                })
                .NonLazy();
        }

    private:
        AiNpcChatGameScreenTest& _test;
    };

    // Without the menu's view, as in a build whose scene does not have it yet.
    explicit AiNpcChatGameScreenTest(bool withMenuView = true) {
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        uiframetest::RegisterRootView(registry, "ChatView", game::UiElementType::Chat,
                                      game::UiCanvasType::Default, game::UiTransitionType::None,
                                      {game::UiOverlayElementType::TopButtons});
        uiframetest::RegisterRootView(registry, "MenuView", game::UiElementType::MainMenu,
                                      game::UiCanvasType::Default, game::UiTransitionType::None,
                                      {game::UiOverlayElementType::TopButtons});
        // This list decides which views the frame can create. The menu's template is registered
        // above in either case, so leaving it out here gives a known template with no view entry,
        // which is the failure the last test needs.
        std::vector<game::UiObjectTemplate> views{
            {"ChatView", game::UiElementType::Chat, game::UiCanvasType::Default}};
        if (withMenuView) {
            views.push_back({"MenuView", game::UiElementType::MainMenu, game::UiCanvasType::Default});
        }
        // The order inside matters: the frame is built before its provider and screens are used,
        // and the cameras are created before the installer that binds them. The view list is
        // captured by value, so the callback does not depend on the constructor's local.
        runner.Load([this, views](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& frame = context.AddInstaller<uiframetest::UiFrameInstaller>();
            frame.BuildFrame(loading);
            frame.Provider->SetUiObjects(views);
            cameras = &loading.CreateObject("Cameras").AddComponent<game::CameraController>();
            // Just the two cameras these tests move between: the default one and the one for the
            // chat.
            for (const auto type : {game::CameraType::Default, game::CameraType::NpcChatView}) {
                auto& object = loading.CreateObject("Camera " + Name(type));
                object.AddComponent<engine::camera::VirtualCamera>();
                object.AddComponent<game::CameraObjectInstance>().SetCameraType(type);
            }
            context.AddInstaller<Binds>(*this);
            screens = frame.Screens;
        });
        // Resolved after loading, since the bindings come from the installers added in the
        // callback above.
        ui = runner.GetContainer()->Resolve<game::UiControlServices>();
    }

    // Renders the state as one line, for example "view=Chat camera=NpcChatView orientation=chat
    // back=hidden". No displayed view reads as "none", and a missing top bar reads the same as a
    // hidden back button. It needs the pointers set during loading, so it can't be called before
    // the constructor has finished.
    std::string State() {
        game::UiObjectView* view = ui->GetDisplayedRootView();
        auto* topBar = runner.GetContainer()->Resolve<game::TopButtonsServices>()->GetTopButtonsView();
        const bool backShown = topBar && topBar->BackButton->GetGameObject().IsActiveSelf();
        return std::string("view=") + (view ? game::ToText(view->UiElementType) : "none") +
               " camera=" + Name(cameras->GetCurrentActiveCameraType()) + " orientation=" +
               (Selection.NpcOrientation() == game::NpcOrientation::NpcChatView ? "chat" : "default") +
               " back=" + (backShown ? "shown" : "hidden");
    }

    // Declared ahead of the doubles that write to it. Members are destroyed in reverse order, so
    // the runner and scene go first, while the log, doubles and preferences the container points
    // to still exist.
    std::vector<std::string> Log;
    Manager manager{*this};
    Analytics analytics{*this};
    engine::MemoryPreferences preferences;
    sdk::FakeFirebaseMessaging messaging;
    engine::platform::Platform platform;
    engine::scene::Scene scene{Loop};
    engine::di::SceneRunner runner{scene};
    game::CameraController* cameras = nullptr;
    game::GameScreenController* screens = nullptr;
    game::UiControlServices* ui = nullptr;
};

TEST_F(AiNpcChatGameScreenTest, ShowRunsItsStepsInOrderAndTheTopBarComesLast) {
    screens->ShowGameScreen(game::GameScreenFactory::Create("AiNpcChatGameScreen"));
    // The permission entry already shows the chat view, camera and orientation, so those steps
    // come before the request. Both snapshots have the back button shown.
    EXPECT_THAT(
        Log, ElementsAre("permission view=Chat camera=NpcChatView orientation=chat back=shown",
                         "cancel DailyLoginReminder",
                         "track TextChatDisplayed view=Chat camera=NpcChatView orientation=chat back=shown"));
    // Back was still shown when the event was tracked and is hidden now, which proves the top bar
    // is updated after tracking.
    EXPECT_EQ(State(), "view=Chat camera=NpcChatView orientation=chat back=hidden");
    auto* topBar = runner.GetContainer()->Resolve<game::TopButtonsServices>()->GetTopButtonsView();
    EXPECT_TRUE(topBar->MenuButton->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(runner.GetContainer()->Resolve<game::FirebaseNotificationInitializer>()->IsInitialized());
}

TEST_F(AiNpcChatGameScreenTest, ThePermissionIsAskedOnlyWhileTheFlagIsAbsentAndHidingTurnsBack) {
    // The stored value is 0, yet no permission entry is expected: what counts is that the key
    // exists, not what it holds.
    preferences.SetInt("IsNotificationsAllowed", 0);
    screens->ShowGameScreen(game::GameScreenFactory::Create("AiNpcChatGameScreen"));
    EXPECT_THAT(Log,
                ElementsAre("cancel DailyLoginReminder", ::testing::StartsWith("track TextChatDisplayed")));

    // A screen with no behaviour of its own, so the camera and orientation going back to default
    // must come from the chat screen being hidden.
    struct Other : game::GameScreen {};
    screens->ShowGameScreen(std::make_shared<Other>());
    EXPECT_EQ(cameras->GetCurrentActiveCameraType(), game::CameraType::Default);
    EXPECT_EQ(Selection.NpcOrientation(), game::NpcOrientation::Default);
}

class AiNpcChatWithoutMenuViewTest : public AiNpcChatGameScreenTest {
protected:
    AiNpcChatWithoutMenuViewTest() : AiNpcChatGameScreenTest(false) {}
};

TEST_F(AiNpcChatWithoutMenuViewTest, AMenuPressWhoseViewIsMissingLeavesThePlayerInTheChat) {
    screens->ShowGameScreen(game::GameScreenFactory::Create("AiNpcChatGameScreen"));
    auto* topBar = runner.GetContainer()->Resolve<game::TopButtonsServices>()->GetTopButtonsView();
    // The failure is expected in the log and not as an exception out of the click, so the capture
    // has to be in place before the button is pressed.
    engine::ScopedLogCapture capture;
    topBar->MenuButton->Click();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "Could not create UiElementType `MainMenu`"));
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::AiNpcChatGameScreen>(screens->ActiveGameScreen()));
    // The same text as after a successful first show: the failed switch also has to restore the
    // camera and orientation that hiding the chat turns back.
    EXPECT_EQ(State(), "view=Chat camera=NpcChatView orientation=chat back=hidden");
    EXPECT_TRUE(topBar->MenuButton->GetGameObject().IsActiveSelf());

    // Without clearing, the message from the first press would satisfy the second check even if
    // the second press did nothing.
    capture->Clear();
    topBar->MenuButton->Click();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "Could not create UiElementType `MainMenu`"))
        << "the next press is tried again, not ignored";
}

} // namespace
