/*
 * Drives the caring provider, and the feeding service on top of it, against a fake HTTP backend
 * and a loop that is stepped by hand. An action is announced first, then sent; a changed checklist
 * in the reply is stored, raises its events and leads to a happiness request. The fixtures write
 * provider, tutorial and analytics events into one shared Log, so a test can check their order
 * across sources. Replies are queued or held for a URL before the call that uses them, and the
 * loop is then stepped to deliver them.
 */
#include "game/Caring/CaringProvider.h"
#include "engine/json/JsonCodec.h"
#include "engine/log/Log.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace testsupport;
using engine::net::FakeHttpReply;
using game::NpcChecklistAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The maxima are also the starting counters of a companion without a record: 3, 1, 1, 1.
const std::string Config =
    R"({"CaringConfig":{"MaxHunger":3,"MaxExcercise":1,"MaxClean":1,"MaxPet":1,"SicknessTriggerPeriod":2}})";

// npc-a is selected: fed once more and every other task done, happiness 72.
const std::string CareData =
    R"({"NpcData":{"SelectedNpcId":"npc-a"},"NpcDataNew":{"NpcSpecificData":{"npc-a":{"NpcChecklist":)"
    R"({"CycleStartTime":"2024-03-10T09:00:00Z","Hunger":1,"Exercise":0,"Clean":0,"Pet":0},)"
    R"("HappinessData":{"HappinessLevel":72}}}}})";

// Counters are tasks left, so the defaults of 0 mean done and Checklist(0) is a finished list. The
// cycle start equals the one in CareData, which makes Checklist(1) identical to the stored record;
// a different start would count as a change.
std::string Checklist(int hunger, int exercise = 0, int clean = 0, int pet = 0) {
    return R"({"CycleStartTime":"2024-03-10T09:00:00Z","Hunger":)" + std::to_string(hunger) +
           R"(,"Exercise":)" + std::to_string(exercise) + R"(,"Clean":)" + std::to_string(clean) +
           R"(,"Pet":)" + std::to_string(pet) + "}";
}

std::string Happiness(int level) {
    return R"({"HappinessLevel":)" + std::to_string(level) + "}";
}

// Analytics calls join the event log.
class LoggingMixpanel : public RecordingMixpanel {
public:
    // Keeps a reference, so the log must outlive this object.
    explicit LoggingMixpanel(std::vector<std::string>& log) : _log(log) {}
    void TrackEvent(const std::string& eventKey) override { _log.push_back("analytics " + eventKey); }

private:
    std::vector<std::string>& _log;
};

// Uses the endpoint's own request strings, so names in the log match the RequestType that is sent.
std::string ActionName(NpcChecklistAction action) {
    return game::NpcChecklistActionEndpoint::GetActionRequestString(action);
}

class CaringProviderTest : public CompanionServicesTest {
protected:
    CaringProviderTest() {
        // The provider is constructed by hand here, so the fixture makes this call itself, before
        // a test fetches data.
        Caring.OnInjected();
        Caring.ChecklistActionProgressedEvent().Subscribe(
            [this](game::CaringProvider*, const NpcChecklistAction& a) {
                Log.push_back("progressed " + ActionName(a));
            });
        Caring.ChecklistActionProgressConfirmedEvent().Subscribe(
            [this](game::CaringProvider*, const NpcChecklistAction& a) {
                Log.push_back("confirmed " + ActionName(a));
            });
        Caring.ChecklistActionCompletedEvent().Subscribe(
            [this](game::CaringProvider*, const NpcChecklistAction& a) {
                Log.push_back("completed " + ActionName(a));
            });
        Caring.ChecklistCompletedEvent().Subscribe([this](game::CaringProvider*, const game::NpcChecklist&) {
            Log.push_back("checklist completed");
        });
        Caring.OnRefreshHappinessLevel().Subscribe([this](game::CaringProvider*, const int& level) {
            Log.push_back("happiness " + std::to_string(level));
        });
        Tutorial.PetChecklistFinishedEvent().Subscribe(
            [this](game::TutorialEventsListener*, const engine::EmptyArgs&) {
                Log.push_back("tutorial finished");
            });
    }

    std::string ChecklistUrl() const { return Endpoints.NpcChecklistAction.EndpointLink(); }
    std::string HappinessUrl() const { return Endpoints.SetNpcHappiness.EndpointLink(); }

    // Counts over the whole request history of the test, so expected numbers add up from one step
    // to the next.
    int RequestsTo(const std::string& url) const {
        int count = 0;
        for (const auto& request : Http.Requests()) {
            count += request.Url == url ? 1 : 0;
        }
        return count;
    }

    // Starts the action and returns without stepping the loop. The "progressed" event is already
    // logged by then; the reply needs further steps.
    engine::Task<void> Act(NpcChecklistAction action) {
        return Caring.TryUpdateNpcCheckList(game::NpcCheckListArgs(action));
    }

    // Log comes first because Mixpanel binds to it, and Caring last because it takes the members
    // above it. Caring is therefore destroyed before the things it refers to.
    std::vector<std::string> Log;
    game::TutorialEventsListener Tutorial;
    LoggingMixpanel Mixpanel{Log};
    game::CaringProvider Caring{Endpoints.NpcChecklistAction,
                                Endpoints.SetNpcHappiness,
                                Selection,
                                RemoteConfigs,
                                Provider,
                                Tutorial,
                                Mixpanel,
                                Loop};
};

TEST_F(CaringProviderTest, FinishingTheFourthTaskRaisesTheCompletionEventsInOrder) {
    FetchWith(Config, CareData);
    // Hunger goes from the stored 1 to 0 while the other counters are already 0, so this one reply
    // finishes both the feeding task and the whole checklist.
    Http.EnqueueFor(ChecklistUrl(), FakeHttpReply::Status(200, Checklist(0)));
    // The changed checklist triggers a happiness request, so its reply has to be queued as well.
    // It is logged last, after the action is confirmed.
    Http.EnqueueFor(HappinessUrl(), FakeHttpReply::Status(200, Happiness(80)));

    engine::Task<void> action = Act(NpcChecklistAction::Feed);
    StepUntilDone(Loop, action, 100);
    ASSERT_TRUE(action.IsCompletedSuccessfully());

    EXPECT_THAT(Log, ElementsAre("progressed Feed", "tutorial finished", "checklist completed",
                                 "analytics CaringChecklistCompleted", "completed Feed", "confirmed Feed",
                                 "happiness 80"));
    EXPECT_TRUE(Caring.CurrentNpcCheckList()->CompletedAllTasks());
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, 80);
}

TEST_F(CaringProviderTest, ThePlayersRequestNamesTheCompanionActionAndItem) {
    FetchWith(Config, CareData);
    // This reply equals the stored checklist, so nothing is confirmed and no happiness request
    // follows. That is why no second reply is queued and why the last request is the action
    // itself.
    Http.EnqueueFor(ChecklistUrl(), FakeHttpReply::Status(200, Checklist(1)));
    engine::Task<void> action =
        Caring.TryUpdateNpcCheckList(game::NpcCheckListArgs(NpcChecklistAction::Feed, "apple"));
    StepUntilDone(Loop, action, 100);

    EXPECT_EQ(Http.Requests().back().Body, R"({"NpcId":"npc-a","RequestType":"Feed","ExtraInfo":"apple"})");
    EXPECT_THAT(Log, ElementsAre("progressed Feed")) << "an unchanged checklist raises nothing more";
    EXPECT_EQ(RequestsTo(HappinessUrl()), 0);
}

TEST_F(CaringProviderTest, TheRateLimitHoldsUntilAQuarterSecondAfterTheAnswer) {
    FetchWith(Config, CareData);
    // The reply is held back until Release, which keeps the first action in flight while the
    // second one is tried.
    engine::net::FakeHttpHold reply = Http.HoldFor(ChecklistUrl());
    engine::Task<void> first = Act(NpcChecklistAction::Pet);
    ASSERT_TRUE(Caring.RateLimitActive());

    // The refused call neither announces progress nor sends a request, and its task is complete
    // rather than faulted, so callers cannot tell a refusal from the task alone.
    engine::Task<void> second = Act(NpcChecklistAction::Clean);
    EXPECT_TRUE(second.IsCompletedSuccessfully()) << "a second tap returns at once";
    EXPECT_THAT(Log, ElementsAre("progressed Pet"));
    EXPECT_EQ(RequestsTo(ChecklistUrl()), 1);

    // Five seconds are far beyond the quarter second, which shows that the delay is counted from
    // the answer and not from the tap.
    Loop.StepSeconds(5.0, 0.1f);
    EXPECT_TRUE(Caring.RateLimitActive()) << "no answer yet";
    reply.Release(200, Checklist(1));
    // Two steps after the answer add up to 0.2 s, still under 0.25; the third reaches 0.3 s and
    // lifts the limit.
    Loop.Step(0.1f);
    Loop.Step(0.1f);
    EXPECT_TRUE(Caring.RateLimitActive());
    Loop.Step(0.1f);
    EXPECT_FALSE(Caring.RateLimitActive());
    EXPECT_TRUE(first.IsCompletedSuccessfully());
}

TEST_F(CaringProviderTest, AFailedActionFreesTheRateLimitAtOnceAndStoresNothing) {
    FetchWith(Config, CareData);
    // Two kinds of failure must end alike: an error status, and a success whose body holds no
    // checklist. Both fault the task.
    for (const FakeHttpReply& failure : {FakeHttpReply::Status(500), FakeHttpReply::Status(200, "null")}) {
        engine::ScopedLogCapture capture;
        Log.clear();
        Http.EnqueueFor(ChecklistUrl(), failure);
        engine::Task<void> action = Act(NpcChecklistAction::Feed);
        // A single step is enough to free the limit, so the quarter-second delay does not apply
        // after a failure. The "progressed" event has already been raised and is not taken back.
        Loop.Step();
        ASSERT_TRUE(action.IsFaulted());
        EXPECT_FALSE(Caring.RateLimitActive());
        EXPECT_EQ(Caring.CurrentNpcCheckList()->Hunger, 1);
        EXPECT_THAT(Log, ElementsAre("progressed Feed"));
    }
}

TEST_F(CaringProviderTest, TheTaskCountOnlyRaisesCompletionWhenItRises) {
    // npc-b starts from the configuration (3, 1, 1, 1): nothing done.
    FetchWith(Config, R"({"NpcData":{"SelectedNpcId":"npc-b"}})");
    // The number of tasks at zero decides. Hunger 3 to 2 leaves it at 0, Exercise 1 to 0 raises it
    // to 1, and Hunger 2 to 1 keeps it at 1, so the middle step alone logs "completed".
    const struct {
        std::string reply;
        std::vector<std::string> log;
    } steps[] = {
        {Checklist(2, 1, 1, 1), {"progressed Feed", "confirmed Feed"}},
        {Checklist(2, 0, 1, 1), {"progressed Exercise", "completed Exercise", "confirmed Exercise"}},
        {Checklist(1, 0, 1, 1), {"progressed Feed", "confirmed Feed"}},
    };
    for (const auto& step : steps) {
        Log.clear();
        Http.EnqueueFor(ChecklistUrl(), FakeHttpReply::Status(200, step.reply));
        Http.EnqueueFor(HappinessUrl(), FakeHttpReply::Status(200, Happiness(50)));
        // The action to perform is read from the first expected log entry, so a new row for
        // another action needs this choice extended.
        engine::Task<void> action = Act(step.log.front() == "progressed Feed" ? NpcChecklistAction::Feed
                                                                              : NpcChecklistAction::Exercise);
        // One second also outlasts the rate limit; otherwise the next round's action would be
        // turned away.
        Loop.StepSeconds(1.0, 0.1f);
        ASSERT_TRUE(action.IsCompletedSuccessfully());
        // Each step changes the checklist and so brings a happiness refresh, which is not the
        // subject here.
        std::erase(Log, "happiness 50");
        EXPECT_EQ(Log, step.log);
    }
}

TEST_F(CaringProviderTest, TheFirstConfirmedChangeOfARunCountsTasksAlreadyDone) {
    // Three tasks are already done; a step that does not finish feeding still raises the count from 0.
    FetchWith(Config, R"({"NpcData":{"SelectedNpcId":"npc-a"},"NpcDataNew":{"NpcSpecificData":{"npc-a":)"
                      R"({"NpcChecklist":{"Hunger":3}}}}})");
    // Hunger only drops from 3 to 2, but the three counters missing from the record are 0, and a
    // count of 3 is above the starting 0. "completed Feed" is therefore raised with feeding still
    // open.
    Http.EnqueueFor(ChecklistUrl(), FakeHttpReply::Status(200, Checklist(2)));
    Http.EnqueueFor(HappinessUrl(), FakeHttpReply::Status(200, Happiness(50)));
    engine::Task<void> action = Act(NpcChecklistAction::Feed);
    Loop.StepSeconds(1.0, 0.1f);
    EXPECT_THAT(Log, ElementsAre("progressed Feed", "completed Feed", "confirmed Feed", "happiness 50"));
}

TEST_F(CaringProviderTest, AReplyArrivingAfterASwitchIsStoredForTheCompanionItWasAskedFor) {
    FetchWith(Config, CareData);
    engine::net::FakeHttpHold reply = Http.HoldFor(ChecklistUrl());
    Http.EnqueueFor(HappinessUrl(), FakeHttpReply::Status(200, Happiness(60)));
    engine::Task<void> action = Act(NpcChecklistAction::Feed);
    // The selection moves to the other companion while the request for npc-a is in flight. The
    // reply must be matched to the companion it was sent for, not to the one selected when it
    // arrives.
    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    Selection.ConfirmNpcSelection();

    reply.Release(200, Checklist(0));
    Loop.StepSeconds(1.0, 0.1f);
    ASSERT_TRUE(action.IsCompletedSuccessfully());

    // npc-b has no record in the data, so 3 is the configured maximum; a misplaced reply would
    // show 0 here.
    EXPECT_EQ(Caring.CurrentNpcCheckList()->Hunger, 3) << "npc-b keeps its own checklist";
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, game::NpcHappinessData::MaxHappiness / 2)
        << "and its own happiness";
    EXPECT_THAT(Log, ElementsAre("progressed Feed"))
        << "no rewards, countdown, tutorial, analytics or level for the companion on screen";
    const std::vector<engine::net::HttpRequest> requests = Http.Requests();
    ASSERT_EQ(RequestsTo(HappinessUrl()), 1);
    // The body of the happiness request is the bare companion id.
    EXPECT_EQ(*requests.back().Body, NpcA) << "the refresh asks for the companion of the action";
    // Selecting npc-a again is how the test reads its stored record, as the provider exposes the
    // current companion's data.
    ASSERT_TRUE(Selection.TrySetSelection(NpcA));
    EXPECT_TRUE(Caring.CurrentNpcCheckList()->CompletedAllTasks()) << "npc-a got the reply";
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, 60);
}

TEST_F(CaringProviderTest, AReplyArrivingAfterANewFetchIsDropped) {
    FetchWith(Config, CareData);
    engine::net::FakeHttpHold reply = Http.HoldFor(ChecklistUrl());
    engine::Task<void> action = Act(NpcChecklistAction::Feed);
    // Another user signs in and fetches while the reply is held. The selected companion has the
    // same id as before, so the id alone cannot show that the reply is stale.
    Endpoints.Auth.SignIn("user-2", "token-2");
    FetchWith(Config, R"({"NpcData":{"SelectedNpcId":"npc-a"}})");
    // Removes the "progressed Feed" logged when the action started, so that anything found later
    // comes from the late reply.
    Log.clear();

    reply.Release(200, Checklist(0));
    Loop.StepSeconds(1.0, 0.1f);
    EXPECT_TRUE(action.IsCompletedSuccessfully());
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Caring.CurrentNpcCheckList()->Hunger, 3) << "the new player's care state is untouched";
    // Dropping the reply must still release the limit, or the new player could not act.
    EXPECT_FALSE(Caring.RateLimitActive());
}

TEST_F(CaringProviderTest, HappinessIsRefreshedEveryHourOfGameTime) {
    FetchWith(Config, CareData);
    // 3599 steps of one second stop just short of the hour; the three steps further down cross it.
    Loop.StepSeconds(3599.0, 1.0f);
    EXPECT_EQ(RequestsTo(HappinessUrl()), 0);

    Http.EnqueueFor(HappinessUrl(), FakeHttpReply::Status(200, Happiness(65)));
    Loop.StepSeconds(3.0, 1.0f);
    EXPECT_EQ(RequestsTo(HappinessUrl()), 1);
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, 65);
    EXPECT_THAT(Log, ElementsAre("happiness 65"));

    // A failed refresh keeps the record and the loop goes on.
    engine::ScopedLogCapture capture;
    // The replies are used up in order, one for each hourly refresh: the failure first, then the
    // success. With the refresh above that makes three requests.
    Http.EnqueueFor(HappinessUrl(), FakeHttpReply::Status(500));
    Http.EnqueueFor(HappinessUrl(), FakeHttpReply::Status(200, Happiness(64)));
    Loop.StepSeconds(3600.0, 1.0f);
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, 65);
    Loop.StepSeconds(3600.0, 1.0f);
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, 64);
    EXPECT_EQ(RequestsTo(HappinessUrl()), 3);
}

TEST_F(CaringProviderTest, NoRefreshWithoutCareDataOrSelection) {
    // More than an hour passes in each state, first with no data fetched and then with data but no
    // selected companion, so a refresh falls due both times and must be skipped.
    Loop.StepSeconds(3601.0, 1.0f);
    FetchWith(Config, R"({"UserName":"Ana"})"); // care data, no companion
    Loop.StepSeconds(3601.0, 1.0f);
    EXPECT_EQ(RequestsTo(HappinessUrl()), 0);
}

TEST_F(CaringProviderTest, EachReplyToAThreadRaisesHappinessByOneUpToTheCeiling) {
    // A chat reply can come in before any care data exists, and the call must then do nothing.
    Caring.OnChatReplyReceived(true);
    EXPECT_TRUE(Log.empty()) << "no care data yet";

    FetchWith(Config, R"({"NpcData":{"SelectedNpcId":"npc-a"},"NpcDataNew":{"NpcSpecificData":{"npc-a":)"
                      R"({"HappinessData":{"HappinessLevel":99}}}}})");
    Caring.OnChatReplyReceived(false);
    EXPECT_TRUE(Log.empty()) << "the first message of a thread";
    Caring.OnChatReplyReceived(true);
    // The level goes from 99 to 100 and then stays there, yet the event is raised both times, so
    // listeners must accept a repeated value.
    Caring.OnChatReplyReceived(true);
    EXPECT_THAT(Log, ElementsAre("happiness 100", "happiness 100"));
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, 100);
}

TEST_F(CaringProviderTest, SicknessFollowsTheSadDateAndTheCureMarksTheCompanionWell) {
    EXPECT_FALSE(Caring.IsNpcSick()) << "no care data";
    // The sad date is built from the loop's clock, not from a fixed calendar date. Three days back
    // is past the configured trigger period of 2, so the companion is sick.
    const engine::DateTime now = Loop.Time().UtcNow();
    FetchWith(Config, R"({"NpcData":{"SelectedNpcId":"npc-a"},"NpcDataNew":{"NpcSpecificData":{"npc-a":)"
                      R"({"SicknessData":{"SadDateStartUTC":")" +
                          now.AddDays(-3).ToIso8601() + R"("}}}}})");
    EXPECT_TRUE(Caring.IsNpcSick());

    int cures = 0;
    Caring.OnCureCompleted().Subscribe([&](game::CaringProvider*, const engine::EmptyArgs&) { ++cures; });
    // The cure takes effect locally within the call: the event fires once and the sickness is gone
    // without a loop step.
    Caring.CureNpc(NpcA);
    EXPECT_EQ(cures, 1);
    EXPECT_FALSE(Caring.IsNpcSick());

    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    EXPECT_FALSE(Caring.IsNpcSick()) << "a companion without a sad date";
}

TEST_F(CaringProviderTest, ConditionsReadTheCurrentChecklist) {
    EXPECT_FALSE(Caring.IsConditionSatisfied(NpcChecklistAction::Pet)) << "no checklist yet";
    FetchWith(Config, CareData);
    // CareData leaves Hunger at 1 and Pet at 0, so Feed is open and Pet is done. A value outside
    // the enumeration is not satisfied, as with the checklist itself.
    EXPECT_FALSE(Caring.IsConditionSatisfied(NpcChecklistAction::Feed));
    EXPECT_TRUE(Caring.IsConditionSatisfied(NpcChecklistAction::Pet));
    EXPECT_FALSE(Caring.IsConditionSatisfied(static_cast<NpcChecklistAction>(7)));
}

// Adds an inventory and the feeding service to the provider fixture and logs into the same Log.
// Deriving from the fixture brings its setup and subscriptions, but does not run the base tests
// again.
class CaringFeedingServicesTest : public CaringProviderTest {
protected:
    CaringFeedingServicesTest() {
        auto apple = std::make_shared<game::ItemTemplate>();
        apple->ItemId = "apple";
        apple->ItemType = game::ItemType::Food;
        auto bandage = std::make_shared<game::ItemTemplate>();
        bandage->ItemId = "bandage";
        bandage->ItemType = game::ItemType::Care;
        // The templates are in place before the inventory starts, and they decide which ids it
        // counts and which of them are food.
        Templates.SetItemTemplates({apple, bandage});
        Inventory.OnInjected();
        engine::Task<void> launch = Inventory.Initialize();
        // Initialize must finish without a loop step, because the constructor does not step the
        // loop. A non-fatal check is used since gtest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(launch.IsCompletedSuccessfully());
        Feeding.SelectedItemSwitchedEvent().Subscribe(
            [this](game::CaringFeedingServices*, const engine::EmptyArgs&) {
                Log.push_back("item switched");
            });
        Tutorial.PetFedEvent().Subscribe([this](game::TutorialEventsListener*, const engine::EmptyArgs&) {
            Log.push_back("tutorial fed");
        });
    }

    // Refers to a component in the base fixture's scene, which exists by now because base classes
    // are constructed first. Inventory needs the templates and Feeding needs Inventory, so keep
    // this order.
    game::ItemTemplateScriptableObjectProvider& Templates =
        Content.Scene.CreateObject("Items").AddComponent<game::ItemTemplateScriptableObjectProvider>();
    game::InventoryProvider Inventory{Templates, Provider};
    game::CaringFeedingServices Feeding{Caring, Inventory, Tutorial};
};

// Covers three kinds of item: a food, a care item that cannot be fed, and an id without a
// template. npc-a has no care record, so its checklist starts from the configuration.
const std::string FoodData = R"({"NpcData":{"SelectedNpcId":"npc-a"},"InventoryData":{"ItemCounts":)"
                             R"({"apple":1,"bandage":2,"pear":4}}})";

TEST_F(CaringFeedingServicesTest, FeedingSpendsTheItemClearsThePickAndStartsTheAction) {
    FetchWith(Config, FoodData);
    EXPECT_EQ(Inventory.GetItemCountById("pear"), 0) << "ids without a template are not counted";
    Feeding.SetSelectedItemId("apple");
    EXPECT_TRUE(Feeding.HasValidSelectedItemId());
    // From here on the log holds just what feeding itself raises.
    Log.clear();
    Http.EnqueueFor(ChecklistUrl(), FakeHttpReply::Status(500));

    engine::ScopedLogCapture capture;
    // Returns true as soon as the action is started, before the backend has answered. Progress is
    // announced first, then the pick is cleared, then the tutorial is told, and the item is
    // already spent.
    EXPECT_TRUE(Feeding.TryFeedSelectedItem());
    EXPECT_THAT(Log, ElementsAre("progressed Feed", "item switched", "tutorial fed"));
    EXPECT_EQ(Feeding.SelectedItemId(), "");
    EXPECT_EQ(Inventory.GetItemCountById("apple"), 0);

    // This step delivers the queued failure; the spent item is not given back.
    Loop.Step();
    EXPECT_EQ(Inventory.GetItemCountById("apple"), 0) << "the item stays spent when the backend fails";
    EXPECT_EQ(RequestsTo(ChecklistUrl()), 1);
}

TEST_F(CaringFeedingServicesTest, FeedingWithoutTheItemOrDuringAnActionDoesNothing) {
    FetchWith(Config, FoodData);
    Feeding.SetSelectedItemId("banana");
    EXPECT_FALSE(Feeding.HasValidSelectedItemId());
    EXPECT_FALSE(Feeding.TryFeedSelectedItem());

    // A held Pet action keeps the rate limit active. The apple is a valid pick, but feeding must
    // refuse before it spends the item or sends a second request.
    engine::net::FakeHttpHold reply = Http.HoldFor(ChecklistUrl());
    engine::Task<void> action = Act(NpcChecklistAction::Pet);
    Feeding.SetSelectedItemId("apple");
    EXPECT_FALSE(Feeding.TryFeedSelectedItem());
    EXPECT_EQ(Inventory.GetItemCountById("apple"), 1);
    EXPECT_EQ(RequestsTo(ChecklistUrl()), 1);

    // Two bandages are in stock, so it is the item type and not the count that makes this pick
    // invalid.
    Feeding.SetSelectedItemId("bandage");
    EXPECT_FALSE(Feeding.HasValidSelectedItemId()) << "not a food";
    // Lets the pending action finish before the fixture is torn down. The reply differs from the
    // starting counters, so a happiness request follows and needs an answer too.
    Http.EnqueueFor(HappinessUrl(), FakeHttpReply::Status(200, Happiness(50)));
    reply.Release(200, Checklist(1));
    Loop.StepSeconds(1.0, 0.1f);
}

} // namespace
