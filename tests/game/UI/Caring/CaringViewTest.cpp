/*
 * Runs the caring screen built from its real template against scripted server replies, and checks
 * what a player would see: progress on the slots, locks, reward pop-ups, the countdown to the next
 * care, the food list and the scenery behind it. A test loads configuration and care data with
 * FetchWith, then calls Open to show the view, and then acts through Act, a click or an event.
 * Checklist counters hold the steps still left, so 0 means a task is done. The clock belongs to
 * the fixture's loop, so cycle starts are written relative to it and time passes only as frames
 * are stepped.
 */
#include "game/UI/Caring/CaringView.h"

#include "engine/animation/AnimatorController.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetScriptableObject.h"
#include "game/NpcVisual/Expressions/NpcReactionAnimations.h"
#include "game/Screens/CaringGameScreen.h"
#include "game/UI/Caring/CaringRewardManager.h"
#include "game/UI/Caring/CaringSlot.h"
#include "game/UI/Helpers/SlicedFilledImage.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "game/UI/ItemList/ItemListView.h"
#include "scene/UI/Caring/CaringTemplates.h"
#include "scene/UiFrameTemplates.h"
#include "tests/game/support/CaringServices.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace testsupport;
using engine::net::FakeHttpReply;
using game::CaringSlot;
using game::NpcChecklistAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Counter is the number of steps left, not done, so the expected percentage rises as it falls.
struct FractionCase {
    int Counter;
    int Maximum;
    const char* Percent;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const FractionCase& fraction, std::ostream* out) {
    *out << fraction.Counter << " of " << fraction.Maximum;
}

class CaringSlotFractionTest : public ::testing::TestWithParam<FractionCase> {};

// The share done is (Maximum - Counter) / Maximum. The eighths pin the rounding of halves: 7 left
// of 8 is 12.5% and shows 12%, while 1 left of 8 is 87.5% and shows 88%. With a maximum of 0 the
// answer is 100% whatever the counter, which also avoids dividing by zero.
TEST_P(CaringSlotFractionTest, PercentOfTheDoneFraction) {
    EXPECT_EQ(CaringSlot::PercentText(CaringSlot::DoneFraction(GetParam().Counter, GetParam().Maximum)),
              GetParam().Percent);
}

// Three steps left of three show 0%, then 33%, 67%, 100%; a maximum of 0 is done; halves go to even.
INSTANTIATE_TEST_SUITE_P(Counters, CaringSlotFractionTest,
                         ::testing::Values(FractionCase{3, 3, "0%"}, FractionCase{2, 3, "33%"},
                                           FractionCase{1, 3, "67%"}, FractionCase{0, 3, "100%"},
                                           FractionCase{0, 0, "100%"}, FractionCase{2, 0, "100%"},
                                           FractionCase{7, 8, "12%"}, FractionCase{1, 8, "88%"},
                                           FractionCase{3, 8, "62%"}, FractionCase{5, 8, "38%"}));

TEST(CaringTimerTextTest, WholeHoursMinutesAndSecondsNeverBelowZero) {
    using engine::TimeSpan;
    // Hours don't roll over into days: a day and two hours reads 26.
    EXPECT_EQ(game::CaringView::CareTimerText("Next care in", TimeSpan(26, 5, 9)), "Next care in 26:05:09");
    EXPECT_EQ(game::CaringView::CareTimerText("Next care in", TimeSpan(0, 0, 59)), "Next care in 00:00:59");
    EXPECT_EQ(game::CaringView::CareTimerText("Next care in", TimeSpan(-6, 0, 0)), "Next care in 00:00:00");
    // Roughly two thousand years below zero, a size that subtracting a date in year 1 could
    // produce; it must clamp to zero like the six hours above.
    EXPECT_EQ(game::CaringView::CareTimerText("Next care in", TimeSpan(-17'800'000, 0, 0)),
              "Next care in 00:00:00");
}

// Feeding takes three steps and the other tasks one. A finished task is worth 5 coins and 3 points
// before the multiplier, so the default of 2 makes them 10 and 6.
std::string CareConfig(int multiplier = 2) {
    return R"({"CaringConfig":{"MaxHunger":3,"MaxExcercise":1,"MaxClean":1,"MaxPet":1,"SicknessTriggerPeriod":2,)"
           R"("CaringRewardCoin":5,"CaringRewardExperiencePoints":3,"CaringRewardMultiplier":)" +
           std::to_string(multiplier) + "}}";
}

// The caring screen's template on a canvas, over the care services of the fixture.
class CaringViewTest : public CaringServicesTest {
protected:
    // Templates are registered and the scene is set before anything is instantiated from them. The
    // scenery cover is created here because scenery switches run under it. The view itself is left
    // to Open, so that a test can fetch its care data first.
    CaringViewTest() {
        container.Bind<engine::TweenManager>().FromInstance(&tweens);
        scene::RegisterUiFrameTemplates(Content.Scene.Templates());
        scene::RegisterCaringTemplates(Content.Scene.Templates());
        container.SetScene(&Content.Scene);
        container.Run();
        canvas = &Content.Scene.CreateObject("Screen");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        container.InstantiateTemplate(scene::SceneryTransitionCoverTemplateName);
    }

    // Care data for npc-a: the counters, the cycle start as given, happiness, optional sickness.
    std::string CareData(int hunger, int exercise, int clean, int pet, const std::string& cycleStart,
                         int happiness = 50, int sadDaysAgo = 0) const {
        // The counters are steps left. The record sits under npc-a, which is also the selected
        // companion, and two apples are in the inventory in every test. With sadDaysAgo at 0 the
        // sickness block is left out altogether, which stands for a healthy companion.
        std::string record = R"({"NpcChecklist":{"CycleStartTime":")" + cycleStart + R"(","Hunger":)" +
                             std::to_string(hunger) + R"(,"Exercise":)" + std::to_string(exercise) +
                             R"(,"Clean":)" + std::to_string(clean) + R"(,"Pet":)" + std::to_string(pet) +
                             R"(},"HappinessData":{"HappinessLevel":)" + std::to_string(happiness) + "}";
        if (sadDaysAgo > 0) {
            record += R"(,"SicknessData":{"SadDateStartUTC":")" +
                      Loop.Time().UtcNow().AddDays(-sadDaysAgo).ToIso8601() + R"("})";
        }
        record += "}";
        return R"({"NpcData":{"SelectedNpcId":"npc-a"},"InventoryData":{"ItemCounts":{"apple":2}},)"
               R"("NpcDataNew":{"NpcSpecificData":{"npc-a":)" +
               record + "}}}";
    }
    std::string HoursAgo(double hours) const { return Loop.Time().UtcNow().AddHours(-hours).ToIso8601(); }

    // The first call builds the view and later calls switch the same one back on, so closing and
    // opening again keeps its objects and tests what showing it resets.
    void Open() {
        if (!view) {
            view = &container.InstantiateTemplate(scene::CaringViewTemplateName, canvas);
        } else {
            view->SetActive(true);
        }
        Loop.StepFrames(2);
    }
    void Close() {
        view->SetActive(false);
        Loop.Step();
    }
    engine::scene::GameObject& Slot(const std::string& name) {
        return *view->FindChild("Slots")->FindChild(name);
    }
    CaringSlot& SlotOf(const std::string& name) { return *Slot(name).GetComponent<CaringSlot>(); }
    std::string Percent(const std::string& name) {
        return Slot(name)
            .FindChild("Percent")
            ->FindChild("Text")
            ->GetComponent<engine::ui::Label>()
            ->GetText();
    }
    bool CheckMark(const std::string& name) { return Slot(name).FindChild("CheckMark")->IsActiveSelf(); }
    bool Interactable(const std::string& name) {
        return Slot(name).FindChild("Button")->GetComponent<engine::ui::Button>()->GetInteractable();
    }
    game::SlicedFilledImage& Overlay(const std::string& name) {
        return *Slot(name).FindChild("Locked")->GetComponent<game::SlicedFilledImage>();
    }
    // Reads the pop-ups in child order as "amount unit", so the tests can check their sequence as
    // well as their content.
    std::vector<std::string> PopUps(const std::string& name) {
        std::vector<std::string> texts;
        engine::scene::GameObject& rewards = *Slot(name).FindChild("Rewards");
        for (std::size_t i = 0; i < rewards.GetChildCount(); ++i) {
            engine::scene::GameObject& popUp = rewards.GetChild(i);
            texts.push_back(popUp.FindChild("Amount")->GetComponent<engine::ui::Label>()->GetText() + " " +
                            popUp.FindChild("Unit")->GetComponent<engine::ui::Label>()->GetText());
        }
        return texts;
    }
    std::string TimerText() {
        return view->FindChild("NextCareTime")
            ->FindChild("Text")
            ->GetComponent<engine::ui::Label>()
            ->GetText();
    }
    bool TimerShown() { return view->FindChild("NextCareTime")->IsActiveSelf(); }
    bool NotReadyShown() { return view->FindChild("NextCareTimeDisabled")->IsActiveSelf(); }

    // One care action answered with this checklist (and a happiness refresh).
    void Act(NpcChecklistAction action, const std::string& checklist, int happiness = 50) {
        // Both replies must be queued before the call, since the action is followed by a happiness
        // refresh. The checklist given is the server's answer and so becomes the new state; it
        // doesn't follow from the action, and the caller has to lower the matching counter.
        Http.EnqueueFor(Endpoints.NpcChecklistAction.EndpointLink(), FakeHttpReply::Status(200, checklist));
        Http.EnqueueFor(
            Endpoints.SetNpcHappiness.EndpointLink(),
            FakeHttpReply::Status(200, R"({"HappinessLevel":)" + std::to_string(happiness) + "}"));
        engine::Task<void> task = Caring.TryUpdateNpcCheckList(game::NpcCheckListArgs(action));
        StepUntilDone(Loop, task, 100);
        // A failed ASSERT returns from Act only; the test that called it carries on.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    std::string Checklist(int hunger, int exercise, int clean, int pet, const std::string& cycleStart) const {
        return R"({"CycleStartTime":")" + cycleStart + R"(","Hunger":)" + std::to_string(hunger) +
               R"(,"Exercise":)" + std::to_string(exercise) + R"(,"Clean":)" + std::to_string(clean) +
               R"(,"Pet":)" + std::to_string(pet) + "}";
    }

    void Click(const std::string& slot) {
        Slot(slot).FindChild("Button")->GetComponent<engine::ui::Button>()->Click();
    }
    void PressBack() { TopButtons.BackButtonPressedEvent().Raise(&TopButtons, {}); }
    // Lets the scenery switch under its cover run to its end.
    void SettleScenery() {
        ASSERT_TRUE(Loop.StepUntil([&] { return !Scenery.IsTransitioning(); }, 600));
    }

    engine::platform::Platform platform;
    engine::TweenManager tweens{Loop};
    engine::scene::GameObject* canvas = nullptr;
    engine::scene::GameObject* view = nullptr;
};

TEST_F(CaringViewTest, SlotsShowTheDoneShareAndTheCheckMarkOnlyWhenDoneAndNotSelected) {
    // Two of three feeding steps left show 33%, exercise with none left 100%, and cleaning with
    // its one step left 0%.
    FetchWith(CareConfig(), CareData(2, 0, 1, 1, HoursAgo(2)));
    Open();
    EXPECT_EQ(Percent("FeedSlot"), "33%");
    EXPECT_EQ(Percent("ExerciseSlot"), "100%");
    EXPECT_EQ(Percent("CleanSlot"), "0%");
    EXPECT_FALSE(CheckMark("FeedSlot"));
    EXPECT_TRUE(CheckMark("ExerciseSlot"));
    EXPECT_TRUE(SlotOf("ExerciseSlot").IsLocalTaskComplete());
    EXPECT_FALSE(SlotOf("FeedSlot").IsLocalTaskComplete());

    std::vector<NpcChecklistAction> clicked;
    Tutorial.CaringSlotClickedEvent().Subscribe(
        [&](game::TutorialEventsListener*, const NpcChecklistAction& action) { clicked.push_back(action); });
    Slot("ExerciseSlot").FindChild("Button")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_FALSE(CheckMark("ExerciseSlot")) << "selected";
    EXPECT_TRUE(Slot("ExerciseSlot").FindChild("Glow")->IsActiveSelf());
    // Selecting another slot takes the selection off the first one, so its glow goes and its check
    // mark returns.
    Slot("FeedSlot").FindChild("Button")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(CheckMark("ExerciseSlot"));
    EXPECT_FALSE(Slot("ExerciseSlot").FindChild("Glow")->IsActiveSelf());
    EXPECT_THAT(clicked, ElementsAre(NpcChecklistAction::Exercise, NpcChecklistAction::Feed));
    EXPECT_EQ(view->GetComponent<game::CaringView>()->SelectedSlot(), &SlotOf("FeedSlot"));

    Act(NpcChecklistAction::Feed, Checklist(1, 0, 1, 1, HoursAgo(2)));
    EXPECT_EQ(Percent("FeedSlot"), "67%");
}

TEST_F(CaringViewTest, ASickCompanionsSlotsAreLockedUntilTheCure) {
    // Sad for three days against a SicknessTriggerPeriod of 2, so the companion is sick. The cure
    // must unlock the slots through its own notification, as no frame is stepped before the check.
    FetchWith(CareConfig(), CareData(2, 1, 1, 1, HoursAgo(2), 50, 3));
    Open();
    EXPECT_FALSE(Interactable("FeedSlot"));
    EXPECT_FALSE(Interactable("PetSlot"));
    EXPECT_TRUE(Overlay("PetSlot").GetGameObject().IsActiveSelf());
    Caring.CureNpc(NpcA);
    EXPECT_TRUE(Interactable("PetSlot"));
    EXPECT_FALSE(Overlay("PetSlot").GetGameObject().IsActiveSelf());
}

TEST_F(CaringViewTest, TheLockCountdownShrinksTheOverlayAndThenUnlocks) {
    FetchWith(CareConfig(), CareData(2, 1, 1, 1, HoursAgo(2)));
    Open();
    CaringSlot& slot = SlotOf("PetSlot");
    slot.SetInteractableAfterDelayAsync(1.0f).Forget();
    EXPECT_FALSE(Interactable("PetSlot"));
    EXPECT_EQ(Overlay("PetSlot").GetFillAmount(), 1.0f);
    Loop.StepSeconds(0.5, 0.05f);
    // The fill is the share of the delay still to go: half after 0.5 s of 1 s. The tolerance of
    // 0.06 allows for one frame, which is worth 0.05.
    EXPECT_NEAR(Overlay("PetSlot").GetFillAmount(), 0.5f, 0.06f);
    EXPECT_FALSE(Interactable("PetSlot"));
    Loop.StepSeconds(0.6, 0.05f);
    EXPECT_TRUE(Interactable("PetSlot"));
    EXPECT_FALSE(Overlay("PetSlot").GetGameObject().IsActiveSelf());

    slot.SetInteractableAfterDelayAsync(1.0f).Forget();
    slot.SetInteractable(false); // a newer lock ends the countdown
    // Longer than the countdown, so a task left running would have unlocked the slot by now.
    Loop.StepSeconds(1.5, 0.05f);
    EXPECT_FALSE(Interactable("PetSlot"));
}

TEST_F(CaringViewTest, ACompletedTaskPaysOnceWithTheMultiplierAtFullHappiness) {
    FetchWith(CareConfig(2), CareData(2, 1, 0, 1, HoursAgo(2), 100));
    const int coins = Currency.CoinsCount();
    Open();
    // The pet counter goes from 1 to 0, which completes the task. At happiness 100 the multiplier
    // applies: 5 * 2 = 10 coins and 3 * 2 = 6 friendship. The pop-ups come one after another, so
    // only the coins are there after 0.2 s and all three after 1.2 s.
    Act(NpcChecklistAction::Pet, Checklist(2, 1, 0, 0, HoursAgo(2)), 100);
    Loop.StepSeconds(0.2);
    EXPECT_EQ(Currency.CoinsCount(), coins + 10);
    EXPECT_THAT(PopUps("PetSlot"), ElementsAre("10 coins"));
    Loop.StepSeconds(1.0);
    EXPECT_THAT(PopUps("PetSlot"), ElementsAre("10 coins", "6 friendship", "2 x bonus"));
    EXPECT_THAT(PopUps("FeedSlot"), IsEmpty());

    // A new cycle completed on the same visit pays nothing more.
    Act(NpcChecklistAction::Pet, Checklist(2, 1, 0, 1, HoursAgo(1)), 100);
    // The counter rose to 1 again under a later cycle start and now falls to 0, a genuine second
    // completion. The coins must stay at the first payment because the view hasn't been reopened.
    Act(NpcChecklistAction::Pet, Checklist(2, 1, 0, 0, HoursAgo(1)), 100);
    Loop.StepSeconds(1.2);
    EXPECT_EQ(Currency.CoinsCount(), coins + 10);
}

TEST_F(CaringViewTest, AMultiplierTooLargeForTheRewardPaysTheLargestAmount) {
    // 5 times the largest int doesn't fit in an int, so the reward has to stop at 2147483647 and
    // not wrap to a negative amount.
    FetchWith(CareConfig(std::numeric_limits<int>::max()), CareData(2, 1, 0, 1, HoursAgo(2), 100));
    Open();
    Act(NpcChecklistAction::Pet, Checklist(2, 1, 0, 0, HoursAgo(2)), 100);
    Loop.StepSeconds(1.5);
    EXPECT_EQ(Currency.CoinsCount(), std::numeric_limits<int>::max());
    EXPECT_THAT(PopUps("PetSlot"),
                ElementsAre("2147483647 coins", "2147483647 friendship", "2147483647 x bonus"));
}

TEST_F(CaringViewTest, BelowFullHappinessTheMultiplierIsOneAndATaskDoneOnArrivalPaysNothing) {
    FetchWith(CareConfig(2), CareData(2, 1, 0, 1, HoursAgo(2), 99));
    const int coins = Currency.CoinsCount();
    Open();
    // Happiness of 99 is one short of full, so the reward stays at 5 coins and 3 friendship and
    // there is no bonus pop-up. Cleaning was at 0 before the view opened, so it had nothing left
    // to complete and can't claim.
    Act(NpcChecklistAction::Exercise, Checklist(2, 0, 0, 1, HoursAgo(2)), 99);
    Loop.StepSeconds(1.5);
    EXPECT_EQ(Currency.CoinsCount(), coins + 5);
    EXPECT_THAT(PopUps("ExerciseSlot"), ElementsAre("5 coins", "3 friendship"));
    EXPECT_FALSE(SlotOf("CleanSlot")
                     .GetGameObject()
                     .FindChild("Rewards")
                     ->GetComponent<game::CaringRewardManager>()
                     ->CanClaimReward());
}

TEST_F(CaringViewTest, TheNextCareCountdownRunsOnlyWithEveryTaskDoneAndAKnownCycleStart) {
    FetchWith(CareConfig(), CareData(1, 0, 0, 0, HoursAgo(2)));
    Open();
    EXPECT_TRUE(NotReadyShown());
    EXPECT_FALSE(TimerShown());

    // The last open task closes and the panels swap. A cycle started two hours ago leaves 22
    // hours, and the frames spent on the action take it just below that, to 21:59:5x. Only the
    // leading digits are compared, because the exact second depends on how many frames were
    // needed.
    Act(NpcChecklistAction::Feed, Checklist(0, 0, 0, 0, HoursAgo(2)));
    EXPECT_TRUE(TimerShown());
    EXPECT_FALSE(NotReadyShown());
    const std::string shown = TimerText(); // the care action took a few frames
    EXPECT_THAT(shown, ::testing::StartsWith("Next care in 21:59:5"));
    Loop.StepSeconds(1.0);
    EXPECT_THAT(TimerText(), ::testing::StartsWith("Next care in 21:59:5"));
    EXPECT_NE(TimerText(), shown) << "the countdown ticks each second";
}

struct CycleCase {
    const char* Name;
    double StartedHoursAgo; // NaN: unset
    const char* Text;       // nullptr: the not-ready panel
};

// Adds a parameter to the existing fixture, so that TEST_P can use all its helpers.
class CareCountdownTest : public CaringViewTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CareCountdownTest, CountsDownToADayAfterTheCycleStart) {
    const CycleCase& c = GetParam();
    // The unset start is sent as the first instant of year 1, not left out of the record.
    const std::string start =
        std::isnan(c.StartedHoursAgo) ? "0001-01-01T00:00:00" : HoursAgo(c.StartedHoursAgo);
    FetchWith(CareConfig(), CareData(0, 0, 0, 0, start));
    Open();
    if (!c.Text) {
        EXPECT_TRUE(NotReadyShown());
        EXPECT_FALSE(TimerShown());
        return;
    }
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(TimerText(), c.Text);
}

// The time left is 24 hours less the time since the start. 1.9999 hours ago leaves 22 hours and
// 0.36 s, a margin that the frames spent opening the view use up without the text falling to
// 21:59:59. A start two hours ahead would leave 26 hours but is held at 24, and thirty hours ago
// would leave -6 but is held at zero.
INSTANTIATE_TEST_SUITE_P(Cycles, CareCountdownTest,
                         ::testing::Values(CycleCase{"StartedTwoHoursAgo", 1.9999, "Next care in 22:00:00"},
                                           CycleCase{"StartsInTwoHours", -2.0, "Next care in 24:00:00"},
                                           CycleCase{"StartedThirtyHoursAgo", 30.0, "Next care in 00:00:00"},
                                           CycleCase{"Unset", std::numeric_limits<double>::quiet_NaN(),
                                                     nullptr}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

TEST_F(CaringViewTest, TheFoodListShowsTheHeldFoodsAndAPickClosesIt) {
    FetchWith(CareConfig(), CareData(2, 1, 1, 1, HoursAgo(2)));
    // Held but not edible, so the single slot found below shows that the list filters by kind as
    // well as by count.
    Inventory.TryAddInventoryItemLocal("cure_potion", 1); // not a food
    Open();
    EXPECT_FALSE(view->FindChild("FoodList")->IsActiveSelf());
    CaringView.TrySetFoodInventoryVisibility(true);
    Loop.StepFrames(3);
    ASSERT_TRUE(view->FindChild("FoodList")->IsActiveSelf());
    auto* list = view->FindChild("FoodList")->FindChild("Items")->GetComponent<game::ItemListView>();
    ASSERT_EQ(list->Slots().size(), 1u) << "bread is not held";
    game::ItemListSlot* apple = list->Slots()[0];
    EXPECT_EQ(apple->ItemReferenceId(), "apple");
    EXPECT_EQ(apple->GetGameObject().FindChild("Number")->GetComponent<engine::ui::Label>()->GetText(), "2");

    apple->SelectItem();
    EXPECT_EQ(Feeding.SelectedItemId(), "apple");
    EXPECT_FALSE(CaringView.IsFoodInventoryVisible());
    EXPECT_FALSE(view->FindChild("FoodList")->IsActiveSelf());

    // Left open on purpose before closing: the flag lives outside the view, so showing the screen
    // again has to reset it.
    CaringView.TrySetFoodInventoryVisibility(true);
    Close();
    Open();
    EXPECT_FALSE(CaringView.IsFoodInventoryVisible()) << "the list is closed when the screen shows";
}

} // namespace

namespace {

TEST_F(CaringViewTest, ASlotSwitchesToItsSceneryAndBackLeavesItBeforeLeavingTheScreen) {
    FetchWith(CareConfig(), CareData(2, 1, 1, 1, HoursAgo(2)));
    Open();
    std::vector<std::string> shown;
    Screens->GameScreenUpdatedEvent().Subscribe(
        [&](game::GameScreen*, const game::GameScreenUpdatedArgs& args) {
            shown.push_back(args.NewGameScreen ? typeid(*args.NewGameScreen).name() : "");
        });
    // The order matters. Petting returns to the default scenery from the bathroom, and feeding
    // comes last so that the kitchen is still loaded when back is pressed.
    for (const auto& [slot, scenery] :
         std::vector<std::pair<std::string, game::SceneryType>>{{"CleanSlot", game::SceneryType::Bathroom},
                                                                {"PetSlot", game::SceneryType::Default},
                                                                {"FeedSlot", game::SceneryType::Kitchen}}) {
        Click(slot);
        SettleScenery();
        EXPECT_EQ(Scenery.LoadedSceneryType(), scenery) << slot;
    }

    PressBack();
    SettleScenery();
    EXPECT_EQ(Scenery.LoadedSceneryType(), game::SceneryType::Default);
    EXPECT_THAT(shown, IsEmpty()) << "the first back stays on the screen";
}

TEST_F(CaringViewTest, LeavingTheKitchenClosesTheFoodListWhileTheScreenIsActive) {
    FetchWith(CareConfig(), CareData(2, 1, 1, 1, HoursAgo(2)));
    Open();
    game::CaringGameScreen caring;
    // Raised by hand to mark the caring screen as the active one; closing the food list on leaving
    // the kitchen depends on it. The screen object lives on the stack until the second event below
    // has replaced it.
    Screens->GameScreenUpdatedEvent().Raise(nullptr, game::GameScreenUpdatedArgs{nullptr, &caring});
    Click("FeedSlot");
    SettleScenery();
    CaringView.TrySetFoodInventoryVisibility(true);
    Scenery.LoadSceneryImmediate(game::SceneryType::Bathroom);
    EXPECT_FALSE(CaringView.IsFoodInventoryVisible());

    // Off the caring screen the scenery no longer concerns the food list.
    Screens->GameScreenUpdatedEvent().Raise(&caring, game::GameScreenUpdatedArgs{&caring, nullptr});
    // The kitchen is loaded again first, so that the switch to the default scenery is once more a
    // departure from it and only the active screen differs.
    Scenery.LoadSceneryImmediate(game::SceneryType::Kitchen);
    CaringView.TrySetFoodInventoryVisibility(true);
    Scenery.LoadSceneryImmediate(game::SceneryType::Default);
    EXPECT_TRUE(CaringView.IsFoodInventoryVisible());
}

TEST_F(CaringViewTest, ACareActionLocksEverySlotForTheLengthOfItsReaction) {
    using A = game::NpcCharacterAnimation;
    Presets.SetPresets({std::make_shared<const game::NpcEmotionPresetScriptableObject>(
                           game::EmotionType::Petting, A::Pet, std::string())},
                       {});
    auto controller = std::make_shared<engine::animation::AnimatorController>("idle");
    // The clip's 1.5 s is the length of the lock. The preset ties petting to this animation and
    // the controller supplies its duration, so the clip must carry the name that GetAnimationName
    // gives.
    controller->AddClip(std::string(game::NpcReactionAnimations::GetAnimationName(A::Pet)), 1.5f);
    AnimationInfo.SetAnimatorController(controller);
    FetchWith(CareConfig(), CareData(2, 1, 1, 2, HoursAgo(2)));
    Open();

    Act(NpcChecklistAction::Pet, Checklist(2, 1, 1, 1, HoursAgo(2))); // takes a few frames
    // Read after the action and not assumed to be 1, because the countdown was already running
    // during its frames. It also serves as the common value: all four slots must show the same
    // fill.
    const float fill = Overlay("PetSlot").GetFillAmount();
    EXPECT_GT(fill, 0.5f);
    for (const char* slot : {"FeedSlot", "ExerciseSlot", "PetSlot", "CleanSlot"}) {
        EXPECT_FALSE(Interactable(slot)) << slot;
        EXPECT_FLOAT_EQ(Overlay(slot).GetFillAmount(), fill) << slot;
    }
    // 0.45 s of 1.5 s is 0.3 of the fill. The 1.2 s that follow bring the total to 1.65 s, past
    // the end of the clip, when all four slots must be open again.
    Loop.StepSeconds(0.45, 0.05f);
    EXPECT_NEAR(Overlay("CleanSlot").GetFillAmount(), fill - 0.3f, 0.05f) << "a third of 1.5 s has passed";
    EXPECT_FALSE(Interactable("CleanSlot"));
    Loop.StepSeconds(1.2, 0.05f);
    for (const char* slot : {"FeedSlot", "ExerciseSlot", "PetSlot", "CleanSlot"}) {
        EXPECT_TRUE(Interactable(slot)) << slot;
    }
}

} // namespace
