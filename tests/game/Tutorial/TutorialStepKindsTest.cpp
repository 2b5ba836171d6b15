/*
 * Checks each kind of tutorial step, and the skip conditions, against the services they observe:
 * care, shop, scenery, screens and the tooltip. Run places the step under test between two manual
 * steps and starts it from stored progress. The current step then reads "Kind" while the step
 * waits and "After" once it has completed. Some kinds also look at the present state when they
 * start and may complete at once, while others need a fresh event. The skip conditions are asked
 * directly, with no tutorial running.
 */
#include "game/Caring/CaringProvider.h"
#include "game/Caring/CaringViewServices.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Tutorial/Steps/TutorialSkipConditionAggregate.h"
#include "game/Tutorial/Steps/TutorialSkipIfChecklistActionComplete.h"
#include "game/Tutorial/Steps/TutorialSkipIfChecklistFinished.h"
#include "game/Tutorial/Steps/TutorialSkipIfGameScreenActive.h"
#include "game/Tutorial/Steps/TutorialStepCaringSlotClicked.h"
#include "game/Tutorial/Steps/TutorialStepChecklistActionCompleted.h"
#include "game/Tutorial/Steps/TutorialStepDetailedShopViewOpened.h"
#include "game/Tutorial/Steps/TutorialStepFeedPet.h"
#include "game/Tutorial/Steps/TutorialStepFinishChecklist.h"
#include "game/Tutorial/Steps/TutorialStepFridgeOpened.h"
#include "game/Tutorial/Steps/TutorialStepGameScreenOpened.h"
#include "game/Tutorial/Steps/TutorialStepOpenGameScreen.h"
#include "game/Tutorial/Steps/TutorialStepSceneryVisible.h"
#include "game/Tutorial/Steps/TutorialStepShopCategorySwitched.h"
#include "game/Tutorial/Steps/TutorialStepTooltipClicked.h"
#include "game/Tutorial/TutorialTooltipView.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"
#include "tests/game/Tutorial/TutorialTestScene.h"

#include <gmock/gmock.h>

#include <functional>

using game::NpcChecklistAction;
using namespace testsupport;

namespace {

// The care data below counts what is left to do, so Hunger 1 leaves Feed open and the zeros mark
// the other actions as done. CareDataAtSecondStep cuts the last brace off CareData to append a
// member, so it has to stay defined after it.
const std::string Config =
    R"({"CaringConfig":{"MaxHunger":3,"MaxExcercise":1,"MaxClean":1,"MaxPet":1,"SicknessTriggerPeriod":2}})";
// npc-a is selected: to be fed once more, every other task done.
const std::string CareData =
    R"({"NpcData":{"SelectedNpcId":"npc-a"},"NpcDataNew":{"NpcSpecificData":{"npc-a":{"NpcChecklist":)"
    R"({"CycleStartTime":"2024-03-10T09:00:00Z","Hunger":1,"Exercise":0,"Clean":0,"Pet":0},)"
    R"("HappinessData":{"HappinessLevel":72}}}}})";
// The same, with tutorial "t" past its first step.
const std::string CareDataAtSecondStep = CareData.substr(0, CareData.size() - 1) +
                                         R"(,"TutorialStatusData":{"TutorialLastCompletedSteps":{"t":0}}})";

// Two empty types are enough, as the tests tell screens apart by their type alone.
class ScreenA final : public game::GameScreen {};
class ScreenB final : public game::GameScreen {};

// The step kinds' services: the caring provider and view services, and a screen controller that knows
// the kinds ScreenA and ScreenB.
class TutorialStepKindsTest : public TutorialTest {
protected:
    // All bindings are made before Start, and the services are resolved after it.
    TutorialStepKindsTest() {
        screens = &Scene.CreateObject("Screens").AddComponent<game::GameScreenController>();
        container.Bind<game::GameScreenController>().FromInstance(screens);
        container.Bind<game::CaringViewServices>();
        container.Bind<game::UiSceneryTransitionViewProvider>();
        container.Bind<game::SceneryLoader>().FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<game::SceneryLoader>(
                *injector.Resolve<game::UiSceneryTransitionViewProvider>());
        });
        // Built by a factory because the provider mixes the fixture's own objects with the events
        // listener, which only the container can supply.
        container.Bind<game::CaringProvider>().FromFactory([this](engine::di::Injector& injector) {
            return std::make_unique<game::CaringProvider>(
                Endpoints.NpcChecklistAction, Endpoints.SetNpcHappiness, Selection, RemoteConfigs, Provider,
                *injector.Resolve<game::TutorialEventsListener>(), Mixpanel, Loop);
        });
        Start();
        Caring = container.Resolve<game::CaringProvider>();
        // The result is dropped because the pointer is already held; the call is made for its
        // effect, before the first screen is shown.
        container.Resolve<game::GameScreenController>();
        // ScreenB is active from here on, so a test that waits for ScreenB begins with it already
        // showing.
        screens->ShowGameScreen(std::make_shared<ScreenB>());
        tutorial = &AddTutorial("t");
    }

public:
    // The tutorial: the step under test between two manual steps, started at the step under test.
    template <class T> T& Run(const std::function<void(T&)>& author = {}) {
        // Takes index 0, the step that the stored progress marks as completed, so the tutorial
        // resumes at index 1, the step under test.
        AddStep(*tutorial, "Before");
        T& step = AddStep<T>(*tutorial, "Kind");
        // The fields are set before the registration because the step may start, and even
        // complete, before Run returns.
        if (author) {
            author(step);
        }
        AddStep(*tutorial, "After");
        Controller->SetTutorials({tutorial});
        // The fetched {"t":0} puts the tutorial back at index 1 even when an earlier run in the
        // same test got further.
        FetchWith(Config, CareDataAtSecondStep);
        return step;
    }

protected:
    // The object name tells the steps apart, and "none" stands for no running tutorial.
    std::string Current() const {
        auto* step = Controller->GetCurrentTutorialStep();
        return step ? step->GetGameObject().GetName() : "none";
    }

    // The kinds are registered by name for as long as the fixture lives, so steps can refer to a
    // screen by the string "ScreenA" or "ScreenB".
    game::GameScreenFactory::ScopedKind kindA{"ScreenA", [] {
                                                  return std::make_shared<ScreenA>();
                                              }};
    game::GameScreenFactory::ScopedKind kindB{"ScreenB", [] {
                                                  return std::make_shared<ScreenB>();
                                              }};
    game::GameScreenController* screens = nullptr;
    game::CaringProvider* Caring = nullptr;
    game::TutorialStepsCollection* tutorial = nullptr;
};

TEST_F(TutorialStepKindsTest, TheRelayedMomentsCompleteTheirKindsOnlyWithTheAuthoredValue) {
    struct Case {
        const char* Name;
        // The lambdas call Run through a reference to the base fixture. Protected access from the
        // derived test class would not allow that, which is why Run is public.
        std::function<game::TutorialStepBase&(TutorialStepKindsTest&)> Make;
        std::function<void(game::TutorialEventsListener&)> Other; // must not complete (may be empty)
        std::function<void(game::TutorialEventsListener&)> Done;
    };
    const std::vector<Case> cases{
        {"caring slot",
         [](auto& t) -> game::TutorialStepBase& {
             // t is a generic parameter, so the template keyword is needed for the call to parse.
             return t.template Run<game::TutorialStepCaringSlotClicked>(
                 [](auto& s) { s._npcChecklistAction = NpcChecklistAction::Pet; });
         },
         [](auto& l) { l.OnCaringSlotClicked(NpcChecklistAction::Feed); },
         [](auto& l) {
             l.OnCaringSlotClicked(NpcChecklistAction::Pet);
         }},
        {"category",
         [](auto& t) -> game::TutorialStepBase& {
             return t.template Run<game::TutorialStepShopCategorySwitched>(
                 [](auto& s) { s._category = "Food"; });
         },
         [](auto& l) { l.OnShopCategorySwitched("Hats"); },
         [](auto& l) {
             l.OnShopCategorySwitched("Food");
         }},
        {"detailed view",
         [](auto& t) -> game::TutorialStepBase& {
             return t.template Run<game::TutorialStepDetailedShopViewOpened>();
         },
         {},
         [](auto& l) {
             l.OnDetailedShopViewOpened();
         }},
        {"fed",
         [](auto& t) -> game::TutorialStepBase& { return t.template Run<game::TutorialStepFeedPet>(); },
         {},
         [](auto& l) {
             l.OnPetFed();
         }},
        {"checklist finished",
         [](auto& t) -> game::TutorialStepBase& {
             // The fed moment is used as the wrong one here: a single feeding must not pass for a
             // finished checklist.
             return t.template Run<game::TutorialStepFinishChecklist>();
         },
         [](auto& l) { l.OnPetFed(); },
         [](auto& l) {
             l.OnPetChecklistFinished();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A moment before the step starts is not seen.
        c.Done(*Listener);
        c.Make(*this);
        ASSERT_EQ(Current(), "Kind");
        // Empty for the kinds that have no authored value to mismatch; calling an empty
        // std::function would throw.
        if (c.Other) {
            c.Other(*Listener);
        }
        EXPECT_EQ(Current(), "Kind");
        c.Done(*Listener);
        EXPECT_EQ(Current(), "After");
        // Finished: it no longer listens.
        Scene.DestroyImmediate(tutorial->GetGameObject());
        // The fixture's pointer refers to a destroyed component at this point. A new, empty
        // tutorial with the same id takes its place for the next Run to fill.
        tutorial = &AddTutorial("t");
    }
}

TEST_F(TutorialStepKindsTest, AChecklistStepCompletesOnlyForItsOwnActionOnceItsTaskIsDone) {
    // Feed is the one action still open in the stored care data, so the step has to wait.
    Run<game::TutorialStepChecklistActionCompleted>(
        [](auto& s) { s._npcChecklistAction = NpcChecklistAction::Feed; });
    ASSERT_EQ(Current(), "Kind");
    // Another action whose task is done does not complete the Feed step.
    Caring->ChecklistActionCompletedEvent().Raise(Caring, NpcChecklistAction::Exercise);
    EXPECT_EQ(Current(), "Kind");
    // Its own action while its task is still open does not either.
    Caring->ChecklistActionCompletedEvent().Raise(Caring, NpcChecklistAction::Feed);
    EXPECT_EQ(Current(), "Kind");

    // The reply brings Hunger from 1 to 0 and so closes the Feed task. The happiness reply serves
    // the provider's other endpoint.
    Http.EnqueueFor(
        Endpoints.NpcChecklistAction.EndpointLink(),
        engine::net::FakeHttpReply::Status(
            200, R"({"CycleStartTime":"2024-03-10T09:00:00Z","Hunger":0,"Exercise":0,"Clean":0,"Pet":0})"));
    Http.EnqueueFor(Endpoints.SetNpcHappiness.EndpointLink(),
                    engine::net::FakeHttpReply::Status(200, R"({"HappinessLevel":80})"));
    // This time the completion comes out of the provider's own update, not from an event raised by
    // the test.
    engine::Task<void> feed = Caring->TryUpdateNpcCheckList(game::NpcCheckListArgs(NpcChecklistAction::Feed));
    StepUntilDone(Loop, feed, 100);
    EXPECT_EQ(Current(), "After");
}

TEST_F(TutorialStepKindsTest, AChecklistStepWhoseTaskIsDoneCompletesInsideItsStart) {
    // The companion's care data and selection are in before the tutorials register.
    FetchWith(Config, CareDataAtSecondStep);
    // Pet is 0 in the care data, so the task is done before the step starts and no event will
    // follow.
    Run<game::TutorialStepChecklistActionCompleted>(
        [](auto& s) { s._npcChecklistAction = NpcChecklistAction::Pet; });
    EXPECT_EQ(Current(), "After");
    // The current step alone cannot tell a completion inside the start from one right after it.
    // The absence of "Kind" among the updates can.
    EXPECT_THAT(Updates, ::testing::Not(::testing::Contains("Kind")));
}

TEST_F(TutorialStepKindsTest, AFridgeStepCompletesAtOnceWhenTheFoodListIsAlreadyAsAuthored) {
    // Opened before the step exists, so the step cannot learn of it from a change and has to read
    // the present state.
    container.Resolve<game::CaringViewServices>()->TrySetFoodInventoryVisibility(true);
    Run<game::TutorialStepFridgeOpened>([](auto& s) { s._checkOpened = true; });
    EXPECT_EQ(Current(), "After");
}

TEST_F(TutorialStepKindsTest, AFridgeStepWaitsForTheFoodListToOpen) {
    Run<game::TutorialStepFridgeOpened>([](auto& s) { s._checkOpened = true; });
    // The food list is still closed, so the check at the start finds nothing and the step depends
    // on the later change.
    EXPECT_EQ(Current(), "Kind");
    container.Resolve<game::CaringViewServices>()->TrySetFoodInventoryVisibility(true);
    EXPECT_EQ(Current(), "After");
}

TEST_F(TutorialStepKindsTest, ASceneryStepCompletesWhenItsSceneryIsLoadedAtStartOrLater) {
    auto* scenery = container.Resolve<game::SceneryLoader>();
    Run<game::TutorialStepSceneryVisible>([](auto& s) { s._sceneryType = game::SceneryType::Kitchen; });
    EXPECT_EQ(Current(), "Kind");
    // Loading a scenery is not enough by itself; the type has to match the authored one.
    scenery->LoadSceneryImmediate(game::SceneryType::Bathroom);
    EXPECT_EQ(Current(), "Kind");
    scenery->LoadSceneryImmediate(game::SceneryType::Kitchen);
    EXPECT_EQ(Current(), "After");

    // Started while the room already shows it: completes inside its start, never reported as current.
    Scene.DestroyImmediate(tutorial->GetGameObject());
    tutorial = &AddTutorial("t");
    // The first half did report "Kind", which would spoil the check below.
    Updates.clear();
    // The Kitchen is still loaded from the first half, so the step is satisfied as it starts.
    Run<game::TutorialStepSceneryVisible>([](auto& s) { s._sceneryType = game::SceneryType::Kitchen; });
    EXPECT_EQ(Current(), "After");
    EXPECT_THAT(Updates, ::testing::Not(::testing::Contains("Kind")));
}

TEST_F(TutorialStepKindsTest, AScreenOpenedStepWaitsForTheKindToBeEnteredAgain) {
    // ScreenB is already showing when the step starts, and unlike the fridge and scenery steps
    // this kind does not accept the present state.
    Run<game::TutorialStepGameScreenOpened>(
        [](auto& s) { s._typeReference = game::TutorialGameScreenKind("ScreenB"); });
    EXPECT_EQ(Current(), "Kind");
    // Moves away from ScreenB so that showing it again counts as entering it.
    screens->ShowGameScreen(std::make_shared<ScreenA>());
    EXPECT_EQ(Current(), "Kind");
    screens->ShowGameScreen(std::make_shared<ScreenB>());
    EXPECT_EQ(Current(), "After");
}

TEST_F(TutorialStepKindsTest, AnOpenScreenStepShowsItsScreenAndCompletesOneFrameLater) {
    Run<game::TutorialStepOpenGameScreen>(
        [](auto& s) { s._gameScreen = game::TutorialGameScreenKind("ScreenA"); });
    // The screen is shown within the start of the step, before any frame has run; only the
    // completion is put off.
    EXPECT_NE(dynamic_cast<ScreenA*>(screens->ActiveGameScreen()), nullptr);
    EXPECT_EQ(Current(), "Kind");
    Loop.Step();
    EXPECT_EQ(Current(), "After");
}

TEST_F(TutorialStepKindsTest, AnOpenScreenStepFinishedWithinItsFrameDoesNotCompleteLater) {
    // Run returns with the step started and its completion still due in the next frame.
    auto& step = Run<game::TutorialStepOpenGameScreen>(
        [](auto& s) { s._gameScreen = game::TutorialGameScreenKind("ScreenA"); });
    int completions = 0;
    // Subscribed after the first start and before the second, so the count would include a late
    // completion from either.
    step.TutorialStepCompletedEvent().Subscribe(
        [&](game::TutorialStepBase*, const engine::EmptyArgs&) { ++completions; });
    // Registering the tutorials again stops the running one and starts it again at the same step: only
    // the second start's completion comes.
    Controller->SetTutorials({tutorial});
    // Three frames leave room for a leftover completion of the first start, which would make the
    // count 2.
    Loop.StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Current(), "After");
}

TEST_F(TutorialStepKindsTest, ATooltipStepCompletesWhenTheTooltipIsPressed) {
    Scene.Templates().Register("TooltipView", [](engine::scene::GameObject& root) {
        root.AddComponent<game::TutorialTooltipView>();
    });
    // The view exists before the step starts, and the pointer is kept so that the test can press
    // the tooltip itself.
    auto* view = container.InstantiateTemplate("TooltipView").GetComponent<game::TutorialTooltipView>();
    Run<game::TutorialStepTooltipClicked>();
    EXPECT_EQ(Current(), "Kind");
    view->TooltipPressed();
    EXPECT_EQ(Current(), "After");
}

TEST_F(TutorialStepKindsTest, SkipConditionsAnswerFromTheChecklistAndTheActiveScreen) {
    // One object carries all the conditions. They belong to no step, and each is asked through
    // CanSkipStep.
    engine::scene::GameObject& holder = Scene.CreateObject("Conditions");
    auto& feedDone = holder.AddComponent<game::TutorialSkipIfChecklistActionComplete>();
    feedDone._npcChecklistAction = NpcChecklistAction::Feed;
    auto& petDone = holder.AddComponent<game::TutorialSkipIfChecklistActionComplete>();
    petDone._npcChecklistAction = NpcChecklistAction::Pet;
    auto& otherAction = holder.AddComponent<game::TutorialSkipIfChecklistActionComplete>();
    // A number cast to the enum instead of a named action: it must answer false even when care
    // data is present, not count as done.
    otherAction._npcChecklistAction = static_cast<NpcChecklistAction>(7);
    auto& finished = holder.AddComponent<game::TutorialSkipIfChecklistFinished>();
    auto& onB = holder.AddComponent<game::TutorialSkipIfGameScreenActive>();
    onB._gameScreen = game::TutorialGameScreenKind("ScreenB");
    auto& both = holder.AddComponent<game::TutorialSkipConditionAggregate>();
    // An aggregate is true only when all its conditions are: petDone and onB here, while the next
    // one fails because the checklist is unfinished.
    both._conditions = {&petDone, &onB};
    auto& withFinished = holder.AddComponent<game::TutorialSkipConditionAggregate>();
    withFinished._conditions = {&onB, &finished};
    // Left without conditions on purpose; all of nothing holds, so it allows the skip.
    auto& empty = holder.AddComponent<game::TutorialSkipConditionAggregate>();

    // No care data yet.
    EXPECT_FALSE(petDone.CanSkipStep());
    // Without care data the answer is false, so a step is not skipped merely because its state is
    // unknown.
    EXPECT_FALSE(finished.CanSkipStep());
    FetchWith(Config, CareData);
    // Hunger is still 1, so Feed is open, and for the same reason the checklist as a whole is not
    // finished.
    EXPECT_FALSE(feedDone.CanSkipStep());
    EXPECT_TRUE(petDone.CanSkipStep());
    EXPECT_FALSE(otherAction.CanSkipStep());
    EXPECT_FALSE(finished.CanSkipStep());
    EXPECT_TRUE(onB.CanSkipStep());
    EXPECT_TRUE(both.CanSkipStep());
    EXPECT_FALSE(withFinished.CanSkipStep());
    EXPECT_TRUE(empty.CanSkipStep());
    // The same condition objects are asked again after the switch, which shows that the answer
    // follows the active screen at the time of the call. The aggregate turns false along with onB
    // although petDone has not changed.
    screens->ShowGameScreen(std::make_shared<ScreenA>());
    EXPECT_FALSE(onB.CanSkipStep());
    EXPECT_FALSE(both.CanSkipStep());
}

} // namespace
