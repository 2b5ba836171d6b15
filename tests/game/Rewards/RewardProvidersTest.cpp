/*
 * Runs the level and daily reward providers against scripted backend replies and checks what a
 * claim changes. The state tests feed a claimed count and either points or a start date to the
 * rules and compare the resulting state. The claim tests load a player with Fetch, queue the
 * backend's answer, start the claim and step the loop until it ends. An answer of true raises the
 * claimed count and tracks an event, false changes nothing, and a transport failure in the level
 * claim surfaces as an exception.
 */
#include "engine/prefs/MemoryPreferences.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"
#include "game/Rewards/DailyRewards/DailyRewardsProvider.h"
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"
#include "tests/game/support/RecordingNotificationsManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace testsupport;
using engine::DateTime;
using engine::TimeSpan;
using engine::net::FakeHttpReply;
using game::RewardState;
using ::testing::ElementsAre;

namespace {

// A saved companion record as the level rule reads it.
struct Record : game::INpcDataUnsafeReadOnly {
    Record(int experiencePoints, int rewardsClaimed) : Xp(experiencePoints), Claimed(rewardsClaimed) {}
    int GetExperiencePoints() const override { return Xp; }
    int GetRewardsClaimed() const override { return Claimed; }
    const std::optional<game::NpcCustomizationOptions>& GetCustomizationOptions() const override {
        return Options;
    }
    int Xp;
    int Claimed;
    // Stays empty; it is a member because the getter above returns a reference and needs an object
    // that outlives the call.
    std::optional<game::NpcCustomizationOptions> Options;
};

// Both reward providers over the player-data fetch and the companion records, with a scripted backend.
class RewardProvidersTest : public CompanionServicesTest {
protected:
    RewardProvidersTest() {
        Records.OnInjected();
        Daily.OnInjected();
    }

    DateTime Now() { return Loop.Time().UtcNow(); }
    // The last segment of each requested URL, in request order. A URL without a slash would come
    // back whole, because npos + 1 wraps to 0.
    std::vector<std::string> RequestPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : Http.Requests()) {
            paths.push_back(request.Url.substr(request.Url.rfind('/') + 1));
        }
        return paths;
    }
    template <class T> T Await(engine::Task<T> task) {
        StepUntilDone(Loop, task);
        return task.Result();
    }

    // The order of these members matters: the setter goes into the records, and the records go
    // into the level provider, so each must be built before the next.
    RecordingMixpanel Mixpanel;
    RecordingNotificationsManager Notifications;
    engine::MemoryPreferences Preferences;
    game::NpcPlayerRelationshipLevelsPointsDefinitions Levels;
    game::NpcCollectionUnsafeDataSetter Setter{Endpoints.SetNpcData, Endpoints.Auth};
    game::NpcCollectionDataProvider Records{Provider, Selection, Setter, Endpoints.Auth};
    game::LevelRewardsProvider LevelRewards{Endpoints.SetNpcLevelRewards, Records, Selection, Mixpanel,
                                            Levels};
    game::DailyRewardsProvider Daily{
        Endpoints.SetDailyRewards, Notifications, Mixpanel, Provider, Preferences, Loop};
};

TEST_F(RewardProvidersTest, LevelStatesFollowTheClaimedCountAndTheFriendshipLevel) {
    // The claimed count comes before the points: with 3 claimed, level 3 is Claimed even at 0
    // points. Above the count, the next level is claimable once its points are reached, later
    // reached levels wait their turn, and the rest are locked. With 18 points and 1 claimed, level
    // 2 is claimable, level 3 waits and level 4 is locked.
    struct Case {
        int Xp;
        int Claimed;
        int Level;
        RewardState Expected;
    };
    // 18 points is level 3 (5, 11, 18); 4 points no level yet.
    const std::vector<Case> cases = {
        {18, 1, 1, RewardState::Claimed},
        {18, 1, 2, RewardState::UnlockedClaimable},
        {18, 1, 3, RewardState::UnlockedNotClaimable},
        {18, 1, 4, RewardState::Locked},
        {0, 0, 1, RewardState::Locked},
        {4, 0, 1, RewardState::Locked},
        {5, 0, 1, RewardState::UnlockedClaimable},
        {5, 0, 2, RewardState::Locked},
        {0, 3, 3, RewardState::Claimed},
        {0, 3, 4, RewardState::Locked},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelRewards.GetRewardState(c.Level, Record(c.Xp, c.Claimed)), c.Expected)
            << c.Xp << " points, " << c.Claimed << " claimed, level " << c.Level;
    }
}

TEST_F(RewardProvidersTest, AnAcceptedLevelClaimCountsForTheCompanionSelectedWhenItStarted) {
    Fetch(
        R"({"NpcData":{"Collection":{"npc-a":{"ExperiencePoints":12,"RewardsClaimed":0}},"SelectedNpcId":"npc-a"}})");
    // Holding the answer opens a gap between the start of the claim and its end, in which the
    // selection moves to npc-b. A provider that looked up the selection again after the answer
    // would credit the wrong companion.
    auto hold = Http.HoldFor(Endpoints.SetNpcLevelRewards.EndpointLink());
    engine::Task<bool> claim = LevelRewards.UpdateLevelRewards();
    ASSERT_TRUE(Selection.TrySetSelection(testsupport::NpcB));
    // Queued before the release, because the accepted claim goes straight on to save the records
    // with a second request.
    Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), FakeHttpReply::Status(200));
    hold.Release(200, "true");
    EXPECT_TRUE(Await(claim));

    EXPECT_EQ(Records.GetNpcDataById(testsupport::NpcA).GetRewardsClaimed(), 1);
    EXPECT_EQ(Records.GetNpcDataById(testsupport::NpcB).GetRewardsClaimed(), 0);
    EXPECT_EQ(Http.Requests().back().Url, Endpoints.SetNpcData.EndpointLink()) << "the records are saved";
    EXPECT_EQ(Http.Requests()[Http.Requests().size() - 2].Body, "npc-a");
    EXPECT_THAT(Mixpanel.Calls, ElementsAre("TrackEvent LevelRewardClaimed"));
}

TEST_F(RewardProvidersTest, ARefusedLevelClaimChangesNothingAndAFailedOneRaises) {
    Fetch(
        R"({"NpcData":{"Collection":{"npc-a":{"ExperiencePoints":12,"RewardsClaimed":0}},"SelectedNpcId":"npc-a"}})");
    Http.EnqueueFor(Endpoints.SetNpcLevelRewards.EndpointLink(), FakeHttpReply::Status(200, "false"));
    EXPECT_FALSE(Await(LevelRewards.UpdateLevelRewards()));

    Http.EnqueueFor(Endpoints.SetNpcLevelRewards.EndpointLink(), FakeHttpReply::TransportFailure("reset"));
    engine::Task<bool> failed = LevelRewards.UpdateLevelRewards();
    StepUntilDone(Loop, failed);
    EXPECT_ANY_THROW(failed.Result());

    EXPECT_EQ(Records.GetNpcDataById(testsupport::NpcA).GetRewardsClaimed(), 0);
    // The first two calls come from Fetch. No call to save the records follows either claim, since
    // neither changed them.
    EXPECT_THAT(RequestPaths(), ElementsAre("get-remote-configs-v3", "get-user-init-data-v10",
                                            "set-level-rewards-v4", "set-level-rewards-v4"));
    EXPECT_TRUE(Mixpanel.Calls.empty());
}

// Day states, with the start date that many hours before now (none: unset).
TEST_F(RewardProvidersTest, DailyStatesAroundTheDayBoundaries) {
    // Day n opens n times 24 hours after the start, so day 2 is still locked one minute before 48
    // hours and day 3 at 60 hours. Of the open days, the one after the claimed count is claimable
    // and later ones wait: at 240 hours with 3 claimed, day 4 is claimable, day 7 waits and day 11
    // is locked. Without a start date, day 1 is claimable and the others tried are locked.
    struct Case {
        std::optional<double> StartHoursAgo;
        int Claimed;
        int Day;
        RewardState Expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 0, 1, RewardState::UnlockedClaimable},
        {std::nullopt, 0, 2, RewardState::Locked},
        {std::nullopt, 0, 7, RewardState::Locked},
        {47 + 59 / 60.0, 1, 2, RewardState::Locked},
        {48, 1, 2, RewardState::UnlockedClaimable},
        {48, 1, 1, RewardState::Claimed},
        {60, 2, 3, RewardState::Locked},
        {72, 2, 3, RewardState::UnlockedClaimable},
        {240, 3, 4, RewardState::UnlockedClaimable},
        {240, 3, 5, RewardState::UnlockedNotClaimable},
        {240, 3, 7, RewardState::UnlockedNotClaimable},
        {240, 3, 11, RewardState::Locked},
    };
    for (const Case& c : cases) {
        const DateTime start = c.StartHoursAgo ? Now().AddHours(-*c.StartHoursAgo) : DateTime::MinValue();
        EXPECT_EQ(Daily.GetRewardState(c.Day, c.Claimed, start), c.Expected)
            << "start " << (c.StartHoursAgo ? std::to_string(*c.StartHoursAgo) + " h ago" : "unset") << ", "
            << c.Claimed << " claimed, day " << c.Day;
    }
}

TEST_F(RewardProvidersTest, TheDailyRecordComesFromTheFetchAndItsStartDateIsReadAsUtc) {
    EXPECT_EQ(Daily.CurrentDailyRewardsData(), game::DailyRewardsData()) << "before any data";
    // The text carries no zone mark; 08:30 must stay 08:30 in UTC and not shift by the machine's
    // local offset.
    Fetch(R"({"DailyRewards":{"StartDateTimeUtc":"2026-01-10T08:30:00","RewardsClaimed":4}})");
    EXPECT_EQ(Daily.CurrentDailyRewardsData().RewardsClaimed, 4);
    EXPECT_EQ(Daily.CurrentDailyRewardsData().GetStartDateTimeUtc(),
              DateTime(2026, 1, 10, 8, 30, 0, 0, engine::DateTimeKind::Utc));
    Fetch(R"({"DailyRewards":null})");
    EXPECT_EQ(Daily.CurrentDailyRewardsData(), game::DailyRewardsData());

    // The zero date can arrive in several spellings. Each must parse to the minimum date, or the
    // player would seem to have started long ago and many days would be open.
    for (const char* unset : {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00", "0001-01-01 00:00:00.0000000",
                              "", "1/1/0001 12:00:00 AM"}) {
        game::DailyRewardsData data;
        data.StartDateTimeUtc = unset;
        EXPECT_TRUE(data.GetStartDateTimeUtc().IsMinValue()) << unset;
    }
}

TEST_F(RewardProvidersTest, AnAcceptedDailyClaimSetsTheStartOnceCountsAndSchedulesTheReminder) {
    Preferences.SetInt("IsNotificationsAllowed", 1);
    Fetch(R"({"DailyRewards":{"StartDateTimeUtc":"0001-01-01T00:00:00","RewardsClaimed":0}})");
    Http.EnqueueFor(Endpoints.SetDailyRewards.EndpointLink(), FakeHttpReply::Status(200, "true"));
    EXPECT_TRUE(Await(Daily.UpdateDailyRewards()));
    const DateTime claimedAt = Now(); // the answer's frame

    const game::DailyRewardsData& data = Daily.CurrentDailyRewardsData();
    EXPECT_EQ(data.RewardsClaimed, 1);
    EXPECT_EQ(data.StartDateTimeUtc, claimedAt.ToIso8601());
    EXPECT_EQ(data.StartDateTimeUtc.back(), 'Z');
    EXPECT_EQ(data.GetStartDateTimeUtc(), claimedAt) << "the text round-trips";
    EXPECT_THAT(Mixpanel.Calls, ElementsAre("TrackEvent DailyRewardClaimed"));
    EXPECT_THAT(
        Notifications.Calls,
        ElementsAre("schedule DailyRewardReminder \"Your rewards are ready to claim! Don't miss out!\" "
                    "\"Daily rewards are here! Tap to collect them now!\" at " +
                    claimedAt.AddHours(24).ToIso8601() + " on DefaultChannelID every 0"));
    EXPECT_EQ(Daily.GetRewardState(2, data.RewardsClaimed, data.GetStartDateTimeUtc()), RewardState::Locked);

    // Two seconds pass so that a start date wrongly set again, or a reminder still counted from
    // the first claim, would show. Day 2 is Locked at this point, yet the claim counts:
    // UpdateDailyRewards goes by the backend's answer and does not check the state itself.
    Loop.StepSeconds(2.0);
    Http.EnqueueFor(Endpoints.SetDailyRewards.EndpointLink(), FakeHttpReply::Status(200, "true"));
    EXPECT_TRUE(Await(Daily.UpdateDailyRewards()));
    EXPECT_EQ(Daily.CurrentDailyRewardsData().RewardsClaimed, 2);
    EXPECT_EQ(Daily.CurrentDailyRewardsData().StartDateTimeUtc, claimedAt.ToIso8601()) << "set once";
    ASSERT_EQ(Notifications.Calls.size(), 2u);
    EXPECT_THAT(Notifications.Calls[1], ::testing::HasSubstr(Now().AddHours(24).ToIso8601()));
}

TEST_F(RewardProvidersTest, ARefusedDailyClaimChangesNothingAndNoReminderWithoutPermission) {
    Fetch(R"({"DailyRewards":{"StartDateTimeUtc":"2026-01-10T08:30:00Z","RewardsClaimed":2}})");
    // Taken by value, so that the comparison below is with the old record even if the provider
    // changes its own in place.
    const game::DailyRewardsData before = Daily.CurrentDailyRewardsData();
    Preferences.SetInt("IsNotificationsAllowed", 1);
    Http.EnqueueFor(Endpoints.SetDailyRewards.EndpointLink(), FakeHttpReply::Status(200, "false"));
    EXPECT_FALSE(Await(Daily.UpdateDailyRewards()));
    EXPECT_EQ(Daily.CurrentDailyRewardsData(), before);
    EXPECT_TRUE(Mixpanel.Calls.empty());

    // Here -1 stands for a missing key and 0 for a stored refusal; neither may schedule a
    // reminder. Both claims are accepted, so the count goes from 2 to 4.
    for (const int allowed : {-1, 0}) {
        if (allowed < 0) {
            Preferences.DeleteKey("IsNotificationsAllowed");
        } else {
            Preferences.SetInt("IsNotificationsAllowed", allowed);
        }
        Http.EnqueueFor(Endpoints.SetDailyRewards.EndpointLink(), FakeHttpReply::Status(200, "true"));
        EXPECT_TRUE(Await(Daily.UpdateDailyRewards()));
    }
    EXPECT_EQ(Daily.CurrentDailyRewardsData().RewardsClaimed, 4);
    EXPECT_EQ(Daily.CurrentDailyRewardsData().StartDateTimeUtc, before.StartDateTimeUtc);
    EXPECT_TRUE(Notifications.Calls.empty());
}

} // namespace
