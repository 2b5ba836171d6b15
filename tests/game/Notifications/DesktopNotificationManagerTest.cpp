/*
 * Exercises the desktop manager's whole cycle: registering channels, asking for permission,
 * scheduling, cancelling and printing what has come due. Two stores matter here: the manager's own
 * list of pending notifications, which ends with the manager, and the preferences, which outlive
 * it and hold platform ids, collected channels and the permission. Time comes from a fake clock
 * through the loop, and a due notification is printed when Tick is called, so the tests step the
 * loop first and tick afterwards.
 */
#include "game/Notifications/DesktopNotificationManager.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/time/WallClock.h"

#include <gmock/gmock.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const engine::DateTime Start(2024, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc);

// The desktop manager over in-memory preferences, on a loop whose clock starts at Start and moves with
// the frames; the permission prompt is answered by hand.
class DesktopNotificationManagerTest : public ::testing::Test {
protected:
    DesktopNotificationManagerTest() { Create(); }

    // Calling this again stands for a new run of the game: the old manager and its pending list
    // go, while the preferences and the loop stay. What a test finds afterwards must therefore
    // have come from the preferences.
    void Create() {
        manager = std::make_unique<game::DesktopNotificationManager>();
        // Keeps the callback instead of answering it, so a test can look at the state while the
        // question is open and then answer by calling answers[0].
        manager->SetPermissionPrompt(
            [this](std::function<void(bool)> answer) { answers.push_back(std::move(answer)); });
        manager->Initialize(preferences, loop);
        manager->SetOutput(&out);
    }

    // Title and message are built from the id, so printed text can be traced to one notification.
    // The delay counts from the loop's time at the call, not from Start.
    void Schedule(const std::string& id, engine::TimeSpan after, int repeatHours = 0,
                  const std::string& channel = "DefaultChannelID") {
        manager->ScheduleAndRegisterLocalNotification(id, "Title " + id, "Message " + id, Now() + after,
                                                      channel, repeatHours);
    }

    // Keeps the manager's own order, which the tests compare too.
    std::vector<std::string> Pending() const {
        std::vector<std::string> ids;
        for (const auto& notification : manager->ScheduledNotifications()) {
            ids.push_back(notification.Id);
        }
        return ids;
    }

    engine::DateTime Now() const { return loop.Time().UtcNow(); }

    // The order of these members matters. The loop is built from the clock, and the manager comes
    // last so that it is destroyed first, while the loop, the preferences and the output stream it
    // was given still exist.
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>(Start);
    engine::FrameLoop loop{clock};
    engine::MemoryPreferences preferences;
    std::ostringstream out;
    std::vector<std::function<void(bool)>> answers;
    std::unique_ptr<game::DesktopNotificationManager> manager;
};

TEST_F(DesktopNotificationManagerTest, TheChannelsAreRegisteredInOrderExceptTheCollectedOnes) {
    EXPECT_THAT(manager->RegisteredChannels(),
                ElementsAre("DefaultChannelID", "DailyLoginReminder", "DailyRewardReminder"));

    // The flag is written before the manager is made again, since the channels are registered
    // while it is being set up. The request for permission that follows must not bring the
    // collected channel back.
    preferences.SetInt("Collected_DailyLoginReminder", 1);
    Create();
    manager->RequestNotificationPermission();
    EXPECT_THAT(manager->RegisteredChannels(), ElementsAre("DefaultChannelID", "DailyRewardReminder"));
}

TEST_F(DesktopNotificationManagerTest,
       SchedulingStoresThePlatformIdAndReplacesTheNotificationUnderTheSameId) {
    Schedule("DailyLoginReminder", engine::TimeSpan(24, 0, 0));
    const int firstId = preferences.GetInt("DailyLoginReminder", -1);
    Schedule("DailyRewardReminder", engine::TimeSpan(24, 0, 0));
    // The second schedule under this id removes the first entry and appends a new one, so the id
    // moves behind DailyRewardReminder and its due time becomes 25 hours after Start instead of
    // 24.
    Schedule("DailyLoginReminder", engine::TimeSpan(25, 0, 0));

    EXPECT_THAT(Pending(), ElementsAre("DailyRewardReminder", "DailyLoginReminder"));
    const auto scheduled = manager->ScheduledNotifications();
    EXPECT_EQ(scheduled[1].FireTime, Start + engine::TimeSpan(25, 0, 0));
    EXPECT_EQ(scheduled[1].Title, "Title DailyLoginReminder");
    EXPECT_EQ(scheduled[1].ChannelName, "DefaultChannelID");
    EXPECT_GT(firstId, 0);
    // The stored number is the link that a later cancel follows, so it has to name the new entry;
    // firstId would point at a notification that is gone.
    EXPECT_EQ(preferences.GetInt("DailyLoginReminder", -1), scheduled[1].PlatformId);
    EXPECT_EQ(preferences.GetInt("DailyRewardReminder", -1), scheduled[0].PlatformId);
    EXPECT_NE(scheduled[1].PlatformId, firstId);
}

TEST_F(DesktopNotificationManagerTest, CancellingGoesThroughTheStoredIdAndAlwaysDeletesTheKey) {
    Schedule("DailyLoginReminder", engine::TimeSpan(1, 0, 0));
    Schedule("DailyRewardReminder", engine::TimeSpan(1, 0, 0));
    manager->CancelScheduledNotification("DailyLoginReminder");
    // Nothing was scheduled under this id. The call must leave the other notification alone and
    // must not create the key.
    manager->CancelScheduledNotification("CaringTimerReset");
    EXPECT_THAT(Pending(), ElementsAre("DailyRewardReminder"));
    EXPECT_FALSE(preferences.HasKey("DailyLoginReminder"));
    EXPECT_FALSE(preferences.HasKey("CaringTimerReset"));
    EXPECT_TRUE(preferences.HasKey("DailyRewardReminder"));
}

TEST_F(DesktopNotificationManagerTest, AnIdStoredByAnEarlierRunCancelsNoNotificationOfThisOne) {
    preferences.SetInt("DailyLoginReminder", 1); // the platform id of a notification of the last run
    Schedule("DailyRewardReminder", engine::TimeSpan(1, 0, 0));
    // Makes sure the two ids really collide: the stale stored 1 and the new notification's
    // platform id are the same number. Cancelling by number alone would remove the wrong
    // notification.
    ASSERT_EQ(manager->ScheduledNotifications()[0].PlatformId, 1);
    manager->CancelScheduledNotification("DailyLoginReminder");
    EXPECT_THAT(Pending(), ElementsAre("DailyRewardReminder"));
}

TEST_F(DesktopNotificationManagerTest, ADeletedChannelIsRememberedAndTakesNoNotifications) {
    Schedule("DailyLoginReminder", engine::TimeSpan(1, 0, 0));
    // The argument is a channel, not a notification id. DailyLoginReminder goes with it because
    // Schedule put it on that channel by default.
    manager->CancelNotifications("DefaultChannelID");
    EXPECT_EQ(preferences.GetInt("Collected_DefaultChannelID", 0), 1);
    EXPECT_THAT(Pending(), IsEmpty());

    // Capturing starts after the channel is deleted, so the one warning counted below belongs to
    // the refused schedule.
    engine::ScopedLogCapture capture;
    Schedule("DailyRewardReminder", engine::TimeSpan(1, 0, 0));
    EXPECT_THAT(Pending(), IsEmpty());
    EXPECT_FALSE(preferences.HasKey("DailyRewardReminder"));
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 1u);
    // A new manager leaves the channel out as well, which shows that the deletion is read back
    // from the preferences.
    Create();
    EXPECT_THAT(manager->RegisteredChannels(), ElementsAre("DailyLoginReminder", "DailyRewardReminder"));
}

TEST_F(DesktopNotificationManagerTest, ThePermissionIsStoredOnlyWhenTheAnswerArrives) {
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        // Clears what the previous round stored; otherwise the granted answer of the first round
        // would still be there in the second.
        preferences.DeleteAll();
        answers.clear();
        Create();
        // Taken after Create, so saves made during the setup do not count and the answer alone
        // must account for the one extra save.
        const int saves = preferences.SaveCount();
        manager->RequestNotificationPermission();
        manager->RequestNotificationPermission(); // the question is still open: not asked twice
        EXPECT_FALSE(preferences.HasKey("IsNotificationsAllowed"));
        ASSERT_EQ(answers.size(), 1u);

        answers[0](granted);
        EXPECT_EQ(preferences.GetInt("IsNotificationsAllowed", -1), granted ? 1 : 0);
        EXPECT_EQ(preferences.SaveCount(), saves + 1);
    }
}

TEST_F(DesktopNotificationManagerTest, AGrantedPermissionIsStoredAtOnceWhenAskedAgain) {
    manager->RequestNotificationPermission();
    answers[0](true);
    // Removes the stored value but not the manager's knowledge of the grant. The next request
    // writes 1 again without a second prompt, so the number of answers stays at one.
    preferences.DeleteKey("IsNotificationsAllowed");
    manager->RequestNotificationPermission();
    EXPECT_EQ(preferences.GetInt("IsNotificationsAllowed", -1), 1);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DesktopNotificationManagerTest, TheDesktopGrantsInTheNextFrameAndALateAnswerFindsNoManager) {
    // This manager gets no permission prompt, so it takes its built-in path, which grants by
    // itself but not within the call.
    auto desktop = std::make_unique<game::DesktopNotificationManager>();
    desktop->Initialize(preferences, loop);
    desktop->RequestNotificationPermission();
    EXPECT_FALSE(preferences.HasKey("IsNotificationsAllowed"));
    loop.Step();
    EXPECT_EQ(preferences.GetInt("IsNotificationsAllowed", -1), 1);

    preferences.DeleteAll();
    // Starts over with empty preferences, so a stored value at the end could come only from the
    // manager that is about to be destroyed.
    desktop = std::make_unique<game::DesktopNotificationManager>();
    desktop->Initialize(preferences, loop);
    desktop->RequestNotificationPermission();
    desktop.reset(); // the scene ends while the question is open
    loop.Step();
    EXPECT_FALSE(preferences.HasKey("IsNotificationsAllowed"));
}

TEST_F(DesktopNotificationManagerTest, ANotificationIsPrintedOnceWhenItsTimeComes) {
    engine::ScopedLogCapture capture;
    Schedule("DailyRewardReminder", engine::TimeSpan(0, 0, 2));
    Schedule("Later", engine::TimeSpan(1, 0, 0));
    // The notification is due after 2 seconds: at 1.9 nothing may be printed, at 1.9 + 0.2 = 2.1
    // it is. The second Tick after that adds no line, because a notification without a repeat
    // leaves the list once shown.
    loop.StepSeconds(1.9);
    manager->Tick();
    EXPECT_EQ(out.str(), "");
    loop.StepSeconds(0.2);
    manager->Tick();
    manager->Tick();
    EXPECT_EQ(out.str(), "[notification] Title DailyRewardReminder: Message DailyRewardReminder\n");
    EXPECT_THAT(Pending(), ElementsAre("Later"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "Notification `DailyRewardReminder` shown"));
}

TEST_F(DesktopNotificationManagerTest, ARepeatingNotificationMovesOnByItsInterval) {
    Schedule("Hourly", engine::TimeSpan(0, 0, 1), 1);
    // First due at 09:00:01 and repeated hourly, it has missed 09:00:01 and 10:00:01 when the
    // clock reaches about 11:00. One line is printed for both, and the next due time must lie
    // ahead, within one interval, instead of being 10:00:01.
    clock->Advance(2 * 3600.0);
    loop.Step();
    manager->Tick();
    EXPECT_EQ(out.str(), "[notification] Title Hourly: Message Hourly\n");
    ASSERT_THAT(Pending(), ElementsAre("Hourly"));
    EXPECT_GT(manager->ScheduledNotifications()[0].FireTime, Now());
    EXPECT_LE(manager->ScheduledNotifications()[0].FireTime, Now() + engine::TimeSpan(1, 0, 0));
}

} // namespace
