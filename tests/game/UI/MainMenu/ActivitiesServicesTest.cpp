/*
 * Checks how a running activity starts, stops and ends with a change of companion. The fixture
 * registers two activities, wires up the service and selects a first companion. Tracking calls and
 * the service's own events go into one list, so a test can compare their order as well as their
 * content.
 */
#include "game/UI/MainMenu/ActivitiesServices.h"
#include "engine/log/Log.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::shared_ptr<const game::ActivityTemplate> MakeActivity(std::string id) {
    auto activity = std::make_shared<game::ActivityTemplate>();
    // The id is moved from here on, so the name below is built from the field and not from the
    // parameter.
    activity->ActivityId = std::move(id);
    activity->ActivityName = "Name of " + activity->ActivityId;
    activity->ActivityType = game::ActivityType::Chat;
    return activity;
}

class ActivitiesServicesTest : public CompanionServicesTest {
protected:
    ActivitiesServicesTest() {
        ActivityList.RegisterActivityTemplates({MakeActivity("riddles"), MakeActivity("stories")});
        Activities.OnInjected();
        // Both handlers write to the list that the tracking fake fills, which shows that tracking
        // comes before the event.
        Activities.ActivityStartedEvent().Subscribe(
            [this](game::ActivitiesServices*, const std::shared_ptr<const game::ActivityTemplate>& activity) {
                Mixpanel.Calls.push_back("started " + activity->ActivityId);
            });
        Activities.ActivityStoppedEvent().Subscribe(
            [this](game::ActivitiesServices*, const std::shared_ptr<const game::ActivityTemplate>& activity) {
                Mixpanel.Calls.push_back("stopped " + activity->ActivityId);
            });
        // Comes last, so the selection arrives with the service already listening.
        Fetch(R"({"NpcData":{"SelectedNpcId":"npc-a"}})");
    }

    // Declared before `Activities`, which is built from this and the list below; members are
    // constructed in order of declaration.
    RecordingMixpanel Mixpanel;
    game::ActivitiesProvider ActivityList;
    game::ActivitiesServices Activities{ActivityList, Selection, Mixpanel};
};

// The second start gives a full stop and a new start, six entries in all, and is not ignored.
TEST_F(ActivitiesServicesTest, StartingTheRunningActivityAgainStopsItFirst) {
    Activities.StartActivityFromUI("riddles");
    EXPECT_EQ(Activities.CurrentActivityId(), "riddles");
    EXPECT_EQ(Activities.GetCurrentActivityTemplate()->ActivityName, "Name of riddles");
    Activities.StartActivityFromUI("riddles");

    EXPECT_THAT(Mixpanel.Calls,
                ElementsAre("TrackEvent ActivityStarted Activity=riddles", "started riddles",
                            "TrackEvent ActivityStopped Activity=riddles", "stopped riddles",
                            "TrackEvent ActivityStarted Activity=riddles", "started riddles"));
}

TEST_F(ActivitiesServicesTest, AnUnknownActivityStopsTheRunningOneAndLogs) {
    Activities.StartActivityFromUI("riddles");
    // Drops the entries of the first start, so what remains comes from the unknown id.
    Mixpanel.Calls.clear();
    engine::ScopedLogCapture capture;
    Activities.StartActivityFromUI("karaoke");

    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Could not find activity with Id `karaoke`"));
    EXPECT_EQ(Activities.CurrentActivityId(), "");
    EXPECT_EQ(Activities.GetCurrentActivityTemplate(), nullptr);
    EXPECT_THAT(Mixpanel.Calls,
                ElementsAre("TrackEvent ActivityStopped Activity=riddles", "stopped riddles"));
}

// With nothing running, a stop has no effect, and an empty id starts nothing.
TEST_F(ActivitiesServicesTest, StoppingOrStartingNothingTracksNothing) {
    Activities.StopActivity();
    Activities.StartActivityFromUI("");
    EXPECT_THAT(Mixpanel.Calls, IsEmpty());
}

TEST_F(ActivitiesServicesTest, ConfirmingAnotherCompanionEndsTheActivityButBrowsingDoesNot) {
    Activities.StartActivityFromUI("stories");
    // Confirms the first companion while the activity runs, which sets the one that later
    // confirmations are compared with.
    Selection.ConfirmNpcSelection();
    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    EXPECT_EQ(Activities.CurrentActivityId(), "stories") << "browsing";
    ASSERT_TRUE(Selection.TrySetSelection(NpcA));
    Selection.ConfirmNpcSelection();
    EXPECT_EQ(Activities.CurrentActivityId(), "stories") << "the same companion confirmed again";

    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    // A different companion is now confirmed, and not just looked at, so the activity ends.
    Selection.ConfirmNpcSelection();
    EXPECT_EQ(Activities.CurrentActivityId(), "");
}

} // namespace
