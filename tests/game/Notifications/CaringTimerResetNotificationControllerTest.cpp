/*
 * Follows the care reminder from the checklist event to the notification call. The event raised on
 * Caring reaches the controller, which consults the permission flag in the preferences and sends a
 * schedule request to a manager that keeps it as text. The tests compare that text, so a change of
 * wording, delay or channel shows up here.
 */
#include "game/Notifications/CaringTimerResetNotificationController.h"
#include "engine/prefs/MemoryPreferences.h"
#include "tests/game/support/ChatServices.h"
#include "tests/game/support/RecordingNotificationsManager.h"

#include <gmock/gmock.h>

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class CaringTimerResetNotificationControllerTest : public ChatServicesTest {
protected:
    CaringTimerResetNotificationControllerTest() { Controller.OnInjected(); }

    void CompleteChecklist() { Caring.ChecklistCompletedEvent().Raise(&Caring, game::NpcChecklist{}); }

    // Reads the loop's clock when it is called, so no frame may run between the completion and
    // this call, or the expected time would differ.
    std::string Due() const { return (Loop.Time().UtcNow() + engine::TimeSpan(24, 0, 0)).ToIso8601(); }

    engine::MemoryPreferences Preferences;
    RecordingNotificationsManager Manager;
    game::CaringTimerResetNotificationController Controller{Manager, Caring, *Content.Definitions,
                                                            Preferences};
};

TEST_F(CaringTimerResetNotificationControllerTest,
       ACompletedChecklistSchedulesTheCareReminderForTheCompanion) {
    FetchChatPlayer();
    CompleteChecklist();
    EXPECT_THAT(Manager.Calls, IsEmpty()) << "notifications are not enabled";

    Preferences.SetInt("IsNotificationsAllowed", 1);
    // The recorder is not cleared in between, so the single entry expected below also shows that
    // the first completion was dropped and not kept until permission came.
    CompleteChecklist();
    EXPECT_THAT(
        Manager.Calls,
        ElementsAre("schedule CaringTimerReset \"Name of npc-a is ready for some love and care! Come say "
                    "hi!\" \"Time to feed, pet, and play with your friend!\" at " +
                    Due() + " on DefaultChannelID every 0"));
}

TEST_F(CaringTimerResetNotificationControllerTest, ACompanionWithoutADefinitionIsYourFriend) {
    // The selected id has no definition to take a name from, which is the case that needs the
    // general wording.
    Fetch(R"({"NpcData":{"SelectedNpcId":"npc-gone","Collection":{}}})");
    Preferences.SetInt("IsNotificationsAllowed", 1);
    CompleteChecklist();
    ASSERT_EQ(Manager.Calls.size(), 1u);
    EXPECT_THAT(Manager.Calls[0],
                ::testing::HasSubstr("\"Your friend is ready for some love and care! Come say hi!\""));
}

} // namespace
