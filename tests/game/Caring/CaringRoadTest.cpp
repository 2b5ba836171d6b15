#include "engine/time/DateTime.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Caring/CaringProvider.h"
#include "game/Caring/CaringViewServices.h"
#include "game/Caring/NpcCheckListArgs.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/Screens/CaringGameScreen.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/World/Interactable/ChecklistActionInteractable.h"
#include "game/World/Interactable/ChecklistFeedingActionInteractable.h"
#include "game/World/Interactable/KitchenFridgeInteractable.h"
#include "game/World/Interactable/WorldInteractionArgs.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"
#include "scene/Inventory/ItemTemplateContent.h"
#include "scene/Room/RoomTemplates.h"
#include "scene/UI/Caring/CaringTemplates.h"
#include "scene/UI/MainMenu/MainMenuTemplates.h"
#include "tests/game/support/RoadTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

constexpr const char* Bramble = "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e";
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr const char* View = "UiRoot/Views/CaringView";
constexpr const char* Slots = "UiRoot/Views/CaringView/Slots";

// A returning player with two apples and one medicine whose Bramble has one step left of each care task
// (a cycle started an hour ago) and has been sick for years, at happiness 5.
std::string SickPlayer() {
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string cycleStart = engine::DateTime::FromUnixSeconds(now - 3600).ToIso8601();
    return R"({"UserName":"Ana","IsOnboardingComplete":true,"CurrencyData":{"Coins":250,"Diamonds":7},)"
           R"("InventoryData":{"ItemCounts":{"npc_bramble":1,"food_apple":2,"care_medicine":1}},)"
           R"("NpcData":{"Collection":{"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{"ExperiencePoints":12,)"
           R"("RewardsClaimed":0,"CustomizationOptions":null}},"SelectedNpcId":"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e"},)"
           R"("NpcDataNew":{"NpcSpecificData":{"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{)"
           R"("NpcChecklist":{"CycleStartTime":")" +
           cycleStart +
           R"(","Hunger":1,"Exercise":1,"Clean":1,"Pet":1},)"
           R"("HappinessData":{"HappinessLevel":5,"LastDecrementedUTC":")" +
           cycleStart + R"("},"SicknessData":{"SadDateStartUTC":"2000-01-01T00:00:00Z"}}}}})";
}

// The caring screen's road from the main menu: the game's services, the main menu and caring views, the
// room with its sceneries and touchable objects, and the sample item templates, against the loopback
// backend. The launch tasks (but the traits) and the post-authentication step have run.
class CaringRoadTest : public testsupport::RoadTest {
protected:
    CaringRoadTest()
        : RoadTest(SickPlayer().c_str(),
                   {[](engine::scene::TemplateRegistry& registry) {
                        scene::RegisterMainMenuTemplates(registry);
                        scene::RegisterCaringTemplates(registry);
                        scene::RegisterRoomTemplates(registry);
                    },
                    {scene::MainMenuUiObjectTemplate(), scene::CaringUiObjectTemplate()},
                    {game::CameraType::Default, game::CameraType::NpcTopHalf},
                    [](engine::scene::Scene& scene, const scene::CompanionSceneObjects& companions,
                       game::ItemTemplateScriptableObjectProvider& items) {
                        scene.Instantiate(scene::SceneryTransitionCoverTemplateName);
                        scene::BuildRoomObjects(*companions.NpcContainer->GetParent()->GetParent());
                        items.SetItemTemplates(scene::LoadItemTemplates(ContentRoot()));
                    }}) {
        for (auto* launch : Container().ResolveAll<game::IInitializeOnLaunch>()) {
            if (!dynamic_cast<game::NpcAttributesProvider*>(launch)) {
                Await(launch->Initialize());
            }
        }
        loop.StepFrames(2);
        Await(Container().ResolveAll<game::IInitializePostAuthentication>().back()->Initialize());
    }

    template <class T> void Await(engine::Task<T> task) {
        ASSERT_TRUE(Step([&] { return task.IsCompleted(); })) << "the task did not end";
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Steps frames, waiting for replies from the network between them, until the condition holds.
    bool Step(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            loop.WaitForPostedWork(0.01);
            loop.Step(FrameSeconds);
        }
        return done();
    }
    void StepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += FrameSeconds) {
            loop.WaitForPostedWork(0.001);
            loop.Step(FrameSeconds);
        }
    }

    nlohmann::ordered_json Stored() const { return backend.InitData("user-1"); }
    int StoredCounter(const char* name) const {
        return Stored()["NpcDataNew"]["NpcSpecificData"][Bramble]["NpcChecklist"][name].get<int>();
    }
    int Held(const char* item) const {
        const nlohmann::ordered_json stored = Stored();
        const auto& counts = stored["InventoryData"]["ItemCounts"];
        return counts.contains(item) ? counts[item].get<int>() : 0;
    }
    std::string Slot(const char* name) const { return std::string(Slots) + "/" + name; }
    bool SlotUsable(const char* name) const { return ui.WhyNotClickable(Slot(name) + "/Button").empty(); }
    bool AllSlotsUsable() const {
        return SlotUsable("FeedSlot") && SlotUsable("ExerciseSlot") && SlotUsable("PetSlot") &&
               SlotUsable("CleanSlot");
    }
    std::size_t PopUps(const char* slot) const { return ui.Get(Slot(slot) + "/Rewards").GetChildCount(); }
    game::SceneryType Scenery() { return Container().Resolve<game::SceneryLoader>()->LoadedSceneryType(); }
    bool SceneryIs(game::SceneryType type) {
        return !Container().Resolve<game::SceneryLoader>()->IsTransitioning() && Scenery() == type;
    }
    // Touches the named room object as a tap on it would, when it can be touched now.
    template <class TListener> void Touch(const char* name) {
        auto* listener = ui.Get(name).GetComponent<TListener>();
        ASSERT_NE(listener, nullptr) << name;
        ASSERT_TRUE(listener->IsInteractable()) << name;
        listener->Interact(game::WorldInteractionArgs{});
    }
    // Waits until the care action has reached the backend and the slots are usable again.
    void AwaitCare(const char* counter) {
        ASSERT_TRUE(Step([&] { return StoredCounter(counter) == 0; })) << counter;
        ASSERT_TRUE(Step([&] { return AllSlotsUsable(); })) << "the slots stay locked after " << counter;
    }
};

TEST_F(CaringRoadTest, AReturningPlayerCuresAndCaresForTheCompanionFromTheMainMenu) {
    auto* caring = Container().Resolve<game::CaringProvider>();
    screens->ShowGameScreen<game::MainMenuGameScreen>();
    loop.StepFrames(2);
    ui.Click("CaringButton");
    ASSERT_TRUE(Step([&] { return ui.Find("CureButton") && ui.WhyNotClickable("CureButton").empty(); }));
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::CaringGameScreen>(screens->ActiveGameScreen()));

    // Sick: every slot is locked until the medicine cures.
    EXPECT_TRUE(caring->IsNpcSick());
    EXPECT_FALSE(SlotUsable("PetSlot"));
    ui.Click("CureButton");
    ASSERT_TRUE(Step([&] { return !caring->IsNpcSick(); }));
    EXPECT_NE(Stored()["NpcDataNew"]["NpcSpecificData"][Bramble]["SicknessData"]["SadDateStartUTC"],
              "2000-01-01T00:00:00Z")
        << "the backend cured it";
    ASSERT_TRUE(Step([&] { return AllSlotsUsable(); }));
    const int coins = Stored()["CurrencyData"]["Coins"].get<int>();

    // Exercise with the ball; its task completes and pays.
    ui.Click(Slot("ExerciseSlot") + "/Button");
    Touch<game::ChecklistActionInteractable>("ExerciseBall");
    EXPECT_TRUE(Step([&] { return !SlotUsable("CleanSlot"); })) << "every slot locks during the action";
    EXPECT_TRUE(Step([&] { return PopUps("ExerciseSlot") >= 2; })) << "the coins and friendship pop up";
    AwaitCare("Exercise");

    // Clean: the bathroom comes behind the cover; three presses on the bathtub.
    ui.Click(Slot("CleanSlot") + "/Button");
    ASSERT_TRUE(Step([&] { return SceneryIs(game::SceneryType::Bathroom); }));
    for (int press = 0; press < 3; ++press) {
        Touch<game::ChecklistActionInteractable>("Bathtub");
        loop.Step(FrameSeconds);
    }
    AwaitCare("Clean");

    // Pet (the stroke's own action), in the default room.
    ui.Click(Slot("PetSlot") + "/Button");
    ASSERT_TRUE(Step([&] { return SceneryIs(game::SceneryType::Default); }));
    Await(caring->TryUpdateNpcCheckList(game::NpcCheckListArgs(game::NpcChecklistAction::Pet)));
    AwaitCare("Pet");

    // Feed: the kitchen, the fridge opens the food list, the apple is picked and put on the plate.
    ui.Click(Slot("FeedSlot") + "/Button");
    ASSERT_TRUE(Step([&] { return SceneryIs(game::SceneryType::Kitchen); }));
    Touch<game::KitchenFridgeInteractable>("Fridge");
    ASSERT_TRUE(Step([&] {
        return ui.Get(std::string(View) + "/FoodList").IsActiveInHierarchy() &&
               !ui.GetComponent<game::ItemListView>(std::string(View) + "/FoodList/Items").Slots().empty();
    }));
    game::ItemListSlot* apple =
        ui.GetComponent<game::ItemListView>(std::string(View) + "/FoodList/Items").Slots()[0];
    EXPECT_EQ(apple->ItemReferenceId(), "food_apple");
    apple->SelectItem();
    EXPECT_FALSE(ui.Get(std::string(View) + "/FoodList").IsActiveInHierarchy()) << "a pick closes the list";
    Touch<game::ChecklistFeedingActionInteractable>("FoodSpot");
    AwaitCare("Hunger");
    EXPECT_EQ(Held("food_apple"), 1);

    // Every task is done: the backend paid four tasks, and the next-care countdown shows.
    EXPECT_GT(Stored()["CurrencyData"]["Coins"].get<int>(), coins);
    EXPECT_TRUE(ui.Get(std::string(View) + "/NextCareTime").IsActiveSelf());

    // Back leaves the kitchen first, then the screen.
    ui.Click("BackButton");
    ASSERT_TRUE(Step([&] { return SceneryIs(game::SceneryType::Default); }));
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::CaringGameScreen>(screens->ActiveGameScreen()));
    ui.Click("BackButton");
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::MainMenuGameScreen>(screens->ActiveGameScreen()));
}

} // namespace
