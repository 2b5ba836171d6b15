/*
 * Covers the parts around the notification manager: the reminder sent when the application is
 * paused or resumed, the helpers that read the permission flag and schedule a known reminder, and
 * the setup of the push message handlers. The inactivity tests load a small scene whose container
 * supplies the manager and the preferences, then pause the loop. Most use a recording manager to
 * see each call, while one uses the desktop manager to see what remains after several calls. The
 * flag IsNotificationsAllowed in the preferences decides whether anything is scheduled.
 */
#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/time/WallClock.h"
#include "game/Notifications/DesktopNotificationManager.h"
#include "game/Notifications/FirebaseNotificationInitializer.h"
#include "game/Notifications/InactivityNotificationController.h"
#include "game/Notifications/NotificationExtensions.h"
#include "sdk/messaging/FakeFirebaseMessaging.h"
#include "tests/game/support/RecordingNotificationsManager.h"

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const engine::DateTime Start(2024, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc);

// A scene with the inactivity reminder over a notification manager of the test's.
class InactivityNotificationControllerTest : public ::testing::Test {
protected:
    // The manager is passed in so that a test can choose between the recorder and the desktop one.
    // Loading installs the bindings and creates the controller, and the frame stepped afterwards
    // moves the clock, so expected times are taken after this call.
    void Load(game::INotificationsManagerBase& manager) {
        runner.Load([this, &manager](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            context.AddInstaller<Binds>(manager, preferences);
            loading.CreateObject("Notifications").AddComponent<game::InactivityNotificationController>();
        });
        loop.Step();
    }

    void PauseAndResume() {
        loop.SetApplicationPaused(true);
        loop.SetApplicationPaused(false);
    }

    // Binds both objects as existing instances, by address. The container therefore uses the very
    // preferences that the test changes later, and a flag set after loading still takes effect.
    class Binds : public engine::di::IInstaller {
    public:
        Binds(game::INotificationsManagerBase& manager, engine::IPreferences& preferences)
            : _manager(manager), _preferences(preferences) {}
        void InstallBindings(engine::di::Container& container) override {
            container.Bind<game::INotificationsManagerBase>().FromInstance(&_manager);
            container.Bind<engine::IPreferences>().FromInstance(&_preferences);
        }

    private:
        game::INotificationsManagerBase& _manager;
        engine::IPreferences& _preferences;
    };

    // Declared in the order in which they depend on each other: the scene takes the loop and the
    // runner takes the scene. Destruction runs the other way round.
    engine::FrameLoop loop{std::make_shared<engine::FakeWallClock>(Start)};
    engine::MemoryPreferences preferences;
    engine::scene::Scene scene{loop};
    engine::di::SceneRunner runner{scene};
};

TEST_F(InactivityNotificationControllerTest, EachPauseAndResumeSchedulesTheLoginReminderWhileEnabled) {
    testsupport::RecordingNotificationsManager manager;
    preferences.SetInt("IsNotificationsAllowed", 1);
    Load(manager);
    // Read after Load has stepped its frame. No frame runs between here and the two schedules, so
    // both carry this same time.
    const std::string due = (loop.Time().UtcNow() + engine::TimeSpan(24, 0, 0)).ToIso8601();
    PauseAndResume();
    const std::string schedule =
        "schedule DailyLoginReminder \"We haven't seen you in a while...\" \"Log back in "
        "to chat to your friends now\" at " +
        due + " on DefaultChannelID every 0";
    // The cancel comes from loading the scene, before any pause. The pause and the resume then add
    // one schedule each, which makes two equal entries.
    EXPECT_THAT(manager.Calls, ElementsAre("cancel DailyLoginReminder", schedule, schedule));
}

TEST_F(InactivityNotificationControllerTest, NothingIsScheduledWhileNotificationsAreNotAllowed) {
    testsupport::RecordingNotificationsManager manager;
    Load(manager);
    // Pauses first with the flag missing and then with it set to 0, as both must count as not
    // allowed. The cancel made on loading is still recorded, so it does not depend on the flag.
    PauseAndResume();
    preferences.SetInt("IsNotificationsAllowed", 0);
    PauseAndResume();
    EXPECT_THAT(manager.Calls, ElementsAre("cancel DailyLoginReminder"));
}

TEST_F(InactivityNotificationControllerTest, PausingTwiceLeavesOneReminderDueADayAfterTheSecondPause) {
    game::DesktopNotificationManager manager;
    manager.Initialize(preferences, loop);
    preferences.SetInt("IsNotificationsAllowed", 1);
    Load(manager);
    loop.SetApplicationPaused(true);
    loop.SetApplicationPaused(false);
    // The five seconds tell the reminders apart. Three are scheduled in all, and the one left must
    // be due 24 hours after the last pause, not 24 hours after the first.
    loop.StepSeconds(5);
    loop.SetApplicationPaused(true);
    const auto pending = manager.ScheduledNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Id, "DailyLoginReminder");
    EXPECT_EQ(pending[0].FireTime, loop.Time().UtcNow() + engine::TimeSpan(24, 0, 0));
}

TEST(NotificationExtensionsTest, NotificationsAreEnabledOnlyWhenTheFlagHoldsOne) {
    engine::MemoryPreferences preferences;
    EXPECT_FALSE(game::NotificationExtensions::IsNotificationsEnabled(preferences));
    preferences.SetInt("IsNotificationsAllowed", 0);
    EXPECT_FALSE(game::NotificationExtensions::IsNotificationsEnabled(preferences));
    preferences.SetInt("IsNotificationsAllowed", 1);
    EXPECT_TRUE(game::NotificationExtensions::IsNotificationsEnabled(preferences));
    // The same key now holds text instead of a number. The text is not converted, so a flag stored
    // with the wrong type counts as disabled.
    preferences.SetString("IsNotificationsAllowed", "1");
    EXPECT_FALSE(game::NotificationExtensions::IsNotificationsEnabled(preferences));
}

TEST(NotificationExtensionsTest, TheDailyRewardReminderIsOneCall) {
    engine::MemoryPreferences preferences;
    testsupport::RecordingNotificationsManager manager;
    const engine::DateTime claimed(2024, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    // The result tells whether anything was scheduled. This refused call must also leave no trace
    // in the recorder, which is checked at the end, where a single entry is expected.
    EXPECT_FALSE(game::NotificationExtensions::ScheduleIfEnabled(
        manager, preferences, game::NotificationValues::DailyRewardReminder,
        claimed + game::NotificationValues::ReminderDelay));
    preferences.SetInt("IsNotificationsAllowed", 1);
    // The claim at 09:00 on 10 March plus the reminder delay gives 09:00 on 11 March in the
    // expected text, which fixes the delay at 24 hours. Title, message and channel are filled in
    // from the id alone.
    EXPECT_TRUE(game::NotificationExtensions::ScheduleIfEnabled(
        manager, preferences, game::NotificationValues::DailyRewardReminder,
        claimed + game::NotificationValues::ReminderDelay));
    EXPECT_THAT(
        manager.Calls,
        ElementsAre("schedule DailyRewardReminder \"Your rewards are ready to claim! Don't miss out!\" "
                    "\"Daily rewards are here! Tap to collect them now!\" at 2024-03-11T09:00:00Z on "
                    "DefaultChannelID every 0"));
}

TEST(FirebaseNotificationInitializerTest, HandlersAreSetUpOnceAndTheTokenIsNeverLogged) {
    engine::ScopedLogCapture capture;
    sdk::FakeFirebaseMessaging messaging;
    game::FirebaseNotificationInitializer initializer(messaging);
    // Delivered before the handlers exist, so its sender must not appear in the log.
    messaging.DeliverMessage({"before", {}});
    initializer.Initialize();
    // A second call must not attach the handlers again, or the one message delivered below would
    // be logged twice.
    initializer.Initialize();
    messaging.DeliverToken("secret-push-token");
    messaging.DeliverMessage({"sender-1", {{"k", "v"}}});

    EXPECT_TRUE(initializer.IsInitialized());
    EXPECT_THAT(capture->Messages(engine::LogLevel::Information),
                ElementsAre("Message Received From: `sender-1`"));
    // Looks through the log at large, not just the information messages compared above.
    EXPECT_FALSE(capture->ContainsAnywhere("secret-push-token"));
}

} // namespace
