/*
 * Checks how the tutorial controller chooses, resumes, advances, skips and ends tutorials, and
 * what it tracks, saves and reports on the way. A test builds tutorials from manual steps,
 * registers them, fetches stored progress and then completes steps by hand. Nothing starts by
 * itself until both the registration and the progress are in, in either order. StepLog shows
 * starts and finishes, Updates the reported current steps, and SavedProgress the bodies sent to
 * the backend. Steps are named by their index within a tutorial, so two tutorials can both log an
 * S0.
 */
#include "game/Tutorial/TutorialController.h"
#include "game/Tutorial/TutorialCollectionProvider.h"
#include "tests/game/Tutorial/TutorialTestScene.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace testsupport;

namespace {

class TutorialControllerTest : public TutorialTest {
protected:
    // Starts the services before each test body, so tests only add tutorials and progress.
    TutorialControllerTest() { Start(); }

    void Register(std::vector<game::TutorialStepsCollection*> tutorials) {
        Controller->SetTutorials(tutorials);
    }
};

TEST_F(TutorialControllerTest, WithoutProgressAStartableTutorialStartsAtTheFirstStep) {
    auto& tutorial = AddManualTutorial("chat", 3);
    Register({&tutorial});
    Fetch(Progress(""));
    Loop.Step();

    EXPECT_EQ(Controller->CurrentTutorialId(), "chat");
    EXPECT_EQ(Controller->GetCurrentTutorialStep(), tutorial.StepAt(0));
    EXPECT_THAT(TrackedTutorialEvents(), ElementsAre("TrackEvent TutorialStarted"));
    EXPECT_THAT(Updates, ElementsAre("S0"));
    // Starting the first step already saves, while no step is completed, hence the empty map.
    EXPECT_THAT(SavedProgress(), ElementsAre(R"({"TutorialLastCompletedSteps":{}})"));
}

TEST_F(TutorialControllerTest, StoredProgressResumesAfterTheLastCompletedStepOrCountsTheTutorialFinished) {
    struct Case {
        std::string Stored;
        int ExpectedIndex; // -1: not started
    };
    // The stored number is the index of the last completed step, so 2 resumes at 3, and 4, the
    // last of five, means finished. An unknown id or a negative number starts at 0. The largest
    // int must count as finished although adding one to it would overflow.
    for (const Case& c : {Case{R"({"t":2})", 3}, Case{R"({"t":4})", -1}, Case{R"({"other":9})", 0},
                          Case{R"({"t":-5})", 0}, Case{R"({"t":2147483647})", -1}}) {
        SCOPED_TRACE(c.Stored);
        auto& tutorial = AddManualTutorial("t", 5);
        Register({&tutorial});
        Mixpanel.Calls.clear();
        Fetch(Progress(c.Stored));
        EXPECT_EQ(Controller->CurrentStepIndex(), c.ExpectedIndex);
        EXPECT_EQ(Controller->IsInTutorial(), c.ExpectedIndex >= 0);
        // TutorialStarted is tracked for a start at step 0 only; resuming at step 3 is silent.
        EXPECT_EQ(!TrackedTutorialEvents().empty(), c.ExpectedIndex == 0);
        // The next case builds another tutorial with the id "t", so this one is removed first.
        Scene.DestroyImmediate(tutorial.GetGameObject());
    }
}

TEST_F(TutorialControllerTest, AStepChangeFinishesTracksRecordsStartsSavesAndReportsInThatOrder) {
    auto& tutorial = AddManualTutorial("t", 2);
    Register({&tutorial});
    Fetch(Progress(""));
    // Drops what the first start logged, leaving only the change from S0 to S1.
    StepLog.clear();
    Mixpanel.Calls.clear();

    std::vector<std::string> order;
    // Both steps and the update handler write to one vector, which makes their relative order
    // visible.
    Step(tutorial, 1).Log = &order;
    Step(tutorial, 0).Log = &order;
    // The counts are taken inside the handler, so they prove that tracking and saving came before
    // the report.
    Controller->TutorialStepUpdatedEvent().Subscribe([&](game::TutorialController*, const auto& args) {
        order.push_back("update " + args.CurrentStep->GetGameObject().GetName() +
                        " saves=" + std::to_string(SavedProgress().size()) +
                        " tracked=" + std::to_string(Mixpanel.Calls.size()));
    });
    Step(tutorial, 0).Complete();

    // saves=2 is the save from the start of S0 plus the one for S1; the tracked calls were
    // cleared, so only the completion of S0 counts.
    EXPECT_THAT(order, ElementsAre("finish S0", "start S1", "update S1 saves=2 tracked=1"));
    // StepNumber counts from 1 while the stored index counts from 0, so completing S0 gives
    // StepNumber=1 and "t":0.
    EXPECT_THAT(Mixpanel.Calls, ElementsAre("TrackEvent TutorialStepCompleted StepName=S0 StepNumber=1"));
    EXPECT_EQ(SavedProgress().back(), R"({"TutorialLastCompletedSteps":{"t":0}})");
}

TEST_F(TutorialControllerTest, CompletingTheLastStepEndsTheTutorial) {
    auto& tutorial = AddManualTutorial("t", 2);
    Register({&tutorial});
    // Of two steps the first is stored as completed, so the tutorial resumes at its last step and
    // one completion ends it.
    Fetch(Progress(R"({"t":0})"));
    Step(tutorial, 1).Complete();

    EXPECT_THAT(TrackedTutorialEvents(),
                ElementsAre("TrackEvent TutorialStepCompleted StepName=S1 StepNumber=2",
                            "TrackEvent TutorialCompleted"));
    // Facebook receives the tutorial's completion but not the step's, and without a value to sum.
    ASSERT_EQ(Facebook.AppEvents().size(), 1u);
    EXPECT_EQ(Facebook.AppEvents()[0].Name, "TutorialCompleted");
    EXPECT_FALSE(Facebook.AppEvents()[0].ValueToSum.has_value());
    EXPECT_FALSE(Controller->IsInTutorial());
    EXPECT_EQ(Controller->GetCurrentTutorialStep(), nullptr);
    EXPECT_TRUE(Controller->IsTutorialFinished("t"));
    // The end is reported as well, as an update without a current step.
    EXPECT_THAT(Updates, ElementsAre("S1", "none"));
    EXPECT_EQ(SavedProgress().back(), R"({"TutorialLastCompletedSteps":{"t":1}})");
}

TEST_F(TutorialControllerTest, AStepThatCompletesInsideItsStartIsNotReported) {
    auto& tutorial = AddManualTutorial("t", 3);
    // S1 completes while the controller is still starting it, so the move to S2 happens inside the
    // start of S1.
    Step(tutorial, 1).CompleteOnStart = true;
    Register({&tutorial});
    Fetch(Progress(""));
    Step(tutorial, 0).Complete();

    // S1 is started, finished and recorded, yet listeners see only S0 and S2, never a step that is
    // already over.
    EXPECT_THAT(Updates, ElementsAre("S0", "S2"));
    EXPECT_THAT(StepLog, ElementsAre("start S0", "finish S0", "start S1", "finish S1", "start S2"));
    EXPECT_EQ(Controller->TutorialLastCompletedSteps().at("t"), 1);
}

TEST_F(TutorialControllerTest, TheLastTrueSkipConditionWinsAndATargetOutsideTheTutorialDoesNotSkip) {
    auto& tutorial = AddManualTutorial("t", 4);
    auto& other = AddManualTutorial("other", 1);
    // Conditions are evaluated in the order they are added here, which decides the winner when
    // several are true.
    auto addCondition = [&](game::TutorialStepBase& on, bool answer, game::TutorialStepBase* target) {
        auto& condition = on.GetGameObject().AddComponent<FixedSkipCondition>();
        condition.Answer = answer;
        condition.SkipToStep = target;
        on.TutorialSkipConditions.emplace_back(&condition);
    };
    // S1 skips to S3 (the later true condition), S3 names a step of another tutorial.
    addCondition(Step(tutorial, 1), true, tutorial.StepAt(2));
    // The false condition must have no say. Taking the first true one would lead to S2 instead of
    // S3.
    addCondition(Step(tutorial, 1), false, tutorial.StepAt(0));
    addCondition(Step(tutorial, 1), true, tutorial.StepAt(3));
    addCondition(Step(tutorial, 3), true, other.StepAt(0));
    Register({&tutorial, &other});
    // Marks the one-step tutorial "other" as finished, so that "t" is the one that starts.
    Fetch(Progress(R"({"other":0})"));
    Step(tutorial, 0).Complete();

    EXPECT_EQ(Controller->GetCurrentTutorialStep(), tutorial.StepAt(3));
    EXPECT_THAT(Updates, ElementsAre("S0", "S3"));
}

TEST_F(TutorialControllerTest, SkipConditionsThatLoopEndInAStartedStep) {
    auto& tutorial = AddManualTutorial("t", 2);
    for (int i = 0; i < 2; ++i) {
        auto& condition = Step(tutorial, i).GetGameObject().AddComponent<FixedSkipCondition>();
        condition.Answer = true;
        // S0 points to S1 and S1 back to S0, both with a true answer.
        condition.SkipToStep = tutorial.StepAt(1 - i);
        Step(tutorial, i).TutorialSkipConditions.emplace_back(&condition);
    }
    Register({&tutorial});
    Fetch(Progress(""));
    // Only requires that some step runs; which of the two is left open. Following the skips
    // without a limit would never return from the fetch.
    EXPECT_NE(Controller->GetCurrentTutorialStep(), nullptr);
}

TEST_F(TutorialControllerTest, HasCompletedTutorialStepCountsTheCurrentStepOnlyWhenAsked) {
    auto& tutorial = AddManualTutorial("t", 3);
    Step(tutorial, 0).OptionalStepId = "first";
    Step(tutorial, 1).OptionalStepId = "second";
    Register({&tutorial});
    // S0 is completed and S1 is current, which gives one step of each sort to ask about.
    Fetch(Progress(R"({"t":0})"));

    EXPECT_TRUE(Controller->HasCompletedTutorialStep("t", "first", false));
    EXPECT_FALSE(Controller->HasCompletedTutorialStep("t", "second", false));
    EXPECT_TRUE(Controller->HasCompletedTutorialStep("t", "second", true));
    // S2 was given no id, and an empty query must not match such a step.
    EXPECT_FALSE(Controller->HasCompletedTutorialStep("t", "", true));
    EXPECT_FALSE(Controller->HasCompletedTutorialStep("not-running", "first", true));
}

TEST_F(TutorialControllerTest, StartRefusesAnIndexPastTheStepsAndAnUnregisteredId) {
    auto& tutorial = AddManualTutorial("t", 2);
    Register({&tutorial});
    // No progress is fetched in this test, so only these explicit calls could start anything. A
    // bad index is ignored quietly, while an unknown id or a tutorial registered twice throws.
    Controller->TryStartTutorial("t", 3);
    EXPECT_FALSE(Controller->IsInTutorial());
    Controller->TryStartTutorial("t", -1);
    EXPECT_FALSE(Controller->IsInTutorial());
    EXPECT_THROW(Controller->TryStartTutorial("missing", 0), std::invalid_argument);
    EXPECT_THROW(Register({&tutorial, &tutorial}), std::invalid_argument);
}

TEST_F(TutorialControllerTest, ThePreferenceMarkCountsATutorialFinished) {
    auto& tutorial = AddManualTutorial("t", 2);
    // The key is a fixed prefix followed by the tutorial id, here "t". The fetched progress is
    // empty, so the finished state can come from this mark alone.
    Preferences.SetInt("Orvells_Tutorialt", 1);
    Register({&tutorial});
    Fetch(Progress(""));
    EXPECT_FALSE(Controller->IsInTutorial());
    EXPECT_TRUE(Controller->IsTutorialFinished("t"));
}

TEST_F(TutorialControllerTest, AFetchDuringATutorialStopsItSilentlyAndResumesTheRunningStep) {
    auto& tutorial = AddManualTutorial("t", 3);
    Register({&tutorial});
    Fetch(Progress(""));
    Step(tutorial, 0).Complete();
    // Taken before the second fetch, so the saves of the restart can be counted apart.
    const std::size_t saves = SavedProgress().size();
    Mixpanel.Calls.clear();
    StepLog.clear();

    // The backend holds what was saved at the start of S1.
    Fetch(Progress(R"({"t":0})"));

    EXPECT_THAT(TrackedTutorialEvents(), IsEmpty());
    // Stopping S1 must not record it as completed: the value stays 0 and the resume index is again
    // 1.
    EXPECT_EQ(Controller->TutorialLastCompletedSteps().at("t"), 0);
    EXPECT_THAT(StepLog, ElementsAre("finish S1", "start S1"));
    EXPECT_EQ(Controller->GetCurrentTutorialStep(), tutorial.StepAt(1));
    // Only the restarted step saves, with the fetched progress.
    ASSERT_EQ(SavedProgress().size(), saves + 1);
    EXPECT_EQ(SavedProgress().back(), R"({"TutorialLastCompletedSteps":{"t":0}})");
}

TEST_F(TutorialControllerTest, ATutorialEndedThisSessionStartsAgainOnlyForAnotherUser) {
    auto& tutorial = AddManualTutorial("t", 1);
    Register({&tutorial});
    Fetch(Progress(""));
    Step(tutorial, 0).Complete();
    ASSERT_FALSE(Controller->IsInTutorial());

    // The stored progress is empty again, so what keeps the tutorial from restarting is the memory
    // of this session.
    Fetch(Progress(""));
    EXPECT_FALSE(Controller->IsInTutorial());

    // Ended tutorials are remembered per user; for user-2 the same empty progress starts "t" at
    // step 0.
    Endpoints.Auth.SignIn("user-2", "token-2");
    Fetch(Progress(""));
    EXPECT_EQ(Controller->CurrentTutorialId(), "t");
    EXPECT_EQ(Controller->CurrentStepIndex(), 0);
}

TEST_F(TutorialControllerTest, OnlyOneTutorialRunsAtATimeAndTheNextStartableOneFollowsWhenItEnds) {
    auto& first = AddManualTutorial("first", 1);
    auto& second = AddManualTutorial("second", 1);
    auto& third = AddManualTutorial("third", 1);
    Register({&first, &second, &third});
    // "third" has one step, so a stored 0 makes it finished before anything starts.
    Fetch(Progress(R"({"third":0})"));
    EXPECT_EQ(Controller->CurrentTutorialId(), "first");
    StepLog.clear();
    Updates.clear();
    Step(first, 0).Complete();
    // The finish belongs to "first" and the start to "second". The follow-up starts within the
    // same Complete call, without a frame between.
    EXPECT_THAT(StepLog, ElementsAre("finish S0", "start S0"));
    EXPECT_EQ(Controller->CurrentTutorialId(), "second");
    // The gap between the tutorials is reported as "none" before the next step is.
    EXPECT_THAT(Updates, ElementsAre("none", "S0"));

    Step(second, 0).Complete();
    EXPECT_FALSE(Controller->IsInTutorial());
    // The save holds the whole map, including the fetched entry of "third", which did not run
    // here.
    EXPECT_EQ(SavedProgress().back(), R"({"TutorialLastCompletedSteps":{"first":0,"second":0,"third":0}})");
}

TEST_F(TutorialControllerTest,
       TheCollectionProviderRegistersItsTemplatesOneFrameLaterAndProgressWaitsForThem) {
    Scene.Templates().Register("ChatTutorial", [](engine::scene::GameObject& root) {
        auto& tutorial = root.AddComponent<game::TutorialStepsCollection>();
        tutorial.TutorialId = "chat";
        auto& condition = root.AddComponent<game::TutorialNeverPlayedCondition>();
        tutorial.StartCondition = &condition;
        auto& step = root.GetScene().CreateObject("Only", &root).AddComponent<ManualTutorialStep>();
        tutorial.Steps.emplace_back(&step);
    });
    int initialized = 0;
    Controller->TutorialControllerInitializedEvent().Subscribe(
        [&](game::TutorialController*, const engine::EmptyArgs&) { ++initialized; });
    // Arrives while no tutorial is registered, so the controller has to hold the progress until
    // there is one.
    Fetch(Progress(""));
    EXPECT_FALSE(Controller->IsInTutorial());

    Scene.Templates().Register("Tutorials", [](engine::scene::GameObject& root) {
        root.AddComponent<game::TutorialCollectionProvider>()._tutorialPrefabs = {"ChatTutorial"};
    });
    // Creating the provider does not initialize the controller yet; the registration comes with
    // the next frame.
    container.InstantiateTemplate("Tutorials");
    EXPECT_FALSE(Controller->IsInitialized());
    Loop.Step();
    EXPECT_TRUE(Controller->IsInitialized());
    EXPECT_EQ(initialized, 1);
    // Started from the progress fetched earlier, as no second fetch was made.
    EXPECT_EQ(Controller->CurrentTutorialId(), "chat");
}

} // namespace
