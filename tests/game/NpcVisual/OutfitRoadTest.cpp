#include "engine/loop/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/testing/UiDriver.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcVisual/Expressions/NpcEmotionController.h"
#include "game/Screens/AiNpcChatGameScreen.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/Screens/NpcCustomizationGameScreen.h"
#include "game/UI/NpcCustomization/NpcCustomizationView.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UIControl/UiObjectView.h"
#include "scene/AiNpcChat/AiNpcChatTemplates.h"
#include "scene/NpcCustomization/NpcCustomizationTemplates.h"
#include "tests/game/support/RoadTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* Bramble = "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e";
constexpr float FrameSeconds = 1.0f / 60.0f;

// A returning player, Ana, with Bramble selected, who has bought the dungarees, the hoodie and the beanie.
// Bramble has never been dressed: it wears its definition's tank top and skirt.
const char* ReturningPlayer =
    R"({"UserName":"Ana","IsOnboardingComplete":true,)"
    R"("NpcData":{"Collection":{"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{"ExperiencePoints":12,"RewardsClaimed":0,)"
    R"("CustomizationOptions":null}},"SelectedNpcId":"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e"},)"
    R"("InventoryData":{"ItemCounts":{"npc_bramble":1,"fullbody_overalls":1,"top_hoodie":1,"hat_beanie":1}},)"
    R"("Choices":{"AgeRange":"25-34","DownloadReason":"Curious","Familiarity":"New","Personal":"Likes tea",)"
    R"("UserMotive":"Fun"}})";

// The outfit screen's road, on to the chat: both views over the game's services against the loopback
// backend and AI character service, with the room's companion. The catalogue and the other launch tasks
// (but the traits, which ask the AI service) and the post-authentication step have run.
class OutfitRoadTest : public testsupport::RoadTest {
protected:
    OutfitRoadTest()
        : RoadTest(
              ReturningPlayer,
              {[](engine::scene::TemplateRegistry& registry) {
                   scene::RegisterAiNpcChatTemplates(registry);
                   scene::RegisterNpcCustomizationTemplates(registry);
               },
               {scene::NpcCustomizationUiObjectTemplate(), scene::AiNpcChatUiObjectTemplate()},
               {game::CameraType::Default, game::CameraType::NpcTopHalf, game::CameraType::NpcChatView}}) {
        for (auto* launch : Container().ResolveAll<game::IInitializeOnLaunch>()) {
            if (!dynamic_cast<game::NpcAttributesProvider*>(launch)) {
                Await(launch->Initialize());
            }
        }
        loop.StepFrames(2); // the catalogue's loaded event; the room shows the default companion
        Await(Container().ResolveAll<game::IInitializePostAuthentication>().back()->Initialize());
    }

    template <class T> void Await(engine::Task<T> task) {
        ASSERT_TRUE(Step([&] { return task.IsCompleted(); })) << "the task did not end";
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Steps frames, waiting for replies from the network between them, until the condition holds.
    bool Step(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            loop.WaitForPostedWork(0.01);
            loop.Step(FrameSeconds);
        }
        return done();
    }

    game::NpcCustomizationView& View() {
        return ui.GetComponent<game::NpcCustomizationView>("NpcCustomizationView");
    }
    // Taps a tab, then waits for its tiles.
    void OpenTab(const char* tab, std::size_t tiles) {
        ui.Click(tab);
        ASSERT_TRUE(Step([&] { return View().GetSelectionViews().size() == tiles; })) << tab;
    }

    game::NpcModel& RoomModel() { return *companions.NpcSelectionController->GetCurrentNpcModel(); }
    // The room model's shown top and bottom parts with their materials, and its hat.
    std::string Worn() {
        engine::scene::GameObject& model = RoomModel().GetGameObject();
        std::string worn;
        for (const char* group : {"Top", "Bottom"}) {
            engine::scene::GameObject* parts = model.FindChild(group);
            for (std::size_t i = 0; i < parts->GetChildCount(); ++i) {
                engine::scene::GameObject& part = parts->GetChild(i);
                if (part.IsActiveSelf()) {
                    worn += part.GetName() + " " +
                            part.GetComponent<engine::render::Renderer>()->GetSharedMaterial()->GetName() +
                            "; ";
                }
            }
        }
        engine::scene::GameObject* hat = model.FindChild("HatAnchor");
        for (std::size_t i = 0; i < hat->GetChildCount(); ++i) {
            worn += hat->GetChild(i).IsDestroying() ? "" : "hat " + hat->GetChild(i).GetName() + "; ";
        }
        return worn;
    }
    std::size_t AnsweredSaves() {
        std::size_t answered = 0;
        for (const auto& request : backend.Requests("set-npc-data")) {
            answered += request.Status != 0 ? 1 : 0;
        }
        return answered;
    }
    // The outfits of Bramble posted to "set-npc-data", in order.
    std::vector<nlohmann::json> PostedOutfits() {
        std::vector<nlohmann::json> outfits;
        for (const auto& request : backend.Requests("set-npc-data")) {
            outfits.push_back(
                nlohmann::json::parse(request.Body)["Collection"][Bramble]["CustomizationOptions"]);
        }
        return outfits;
    }
};

TEST_F(OutfitRoadTest, AReturningPlayerDressesTheCompanionAndEachSaveCarriesTheOutfitOfItsTime) {
    ASSERT_NE(companions.NpcSelectionController->GetCurrentNpcModel(), nullptr);
    game::NpcEmotionController* emotions = RoomModel().NpcEmotionController();
    EXPECT_TRUE(emotions->AutomatedEmotionsEnabled()) << "the restored selection was confirmed";
    EXPECT_EQ(Worn(), "TankTop Mat_Top_TankTop; Skirt Mat_Bottom_Skirt; ");

    // The companion choice's Continue of a returning player.
    screens->ShowGameScreen(Container().Resolve<game::GameScreenHelper>()->GetNpcSelectedScreen(true, false));
    EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<game::NpcCustomizationGameScreen>(
        screens->ActiveGameScreen()));
    EXPECT_EQ(Container().Resolve<game::UiControlServices>()->GetDisplayedRootView()->UiElementType,
              game::UiElementType::NpcCustomization);
    EXPECT_EQ(cameras->GetCurrentActiveCameraType(), game::CameraType::NpcTopHalf);
    EXPECT_FALSE(emotions->AutomatedEmotionsEnabled()) << "no reactions while dressing";
    ASSERT_TRUE(Step([&] { return View().GetSelectionViews().size() == 2; })) << "the sun hat and the beanie";

    OpenTab("FullBodyTab", 1);
    ui.Click("fullbody_overalls");
    ASSERT_TRUE(Step([&] {
        return Worn() == "ShortSleeve Mat_Full_Overalls_Top; VNeck Mat_Full_Overalls_Top; "
                         "Pants Mat_Full_Overalls_Bottom; ";
    })) << Worn();
    OpenTab("TopTab", 2); // the tank top and the hoodie; the turtleneck is Wisp's only
    ui.Click("top_hoodie");
    ASSERT_TRUE(Step([&] { return Worn() == "LongSleeve Mat_Top_Hoodie; Pants Mat_Full_Overalls_Bottom; "; }))
        << Worn();

    ASSERT_TRUE(Step([&] { return AnsweredSaves() == 2; })) << "the second waited for the first";
    const nlohmann::json dungarees = {{"Top", ""}, {"Bottom", ""}, {"FullBody", "fullbody_overalls"}};
    const nlohmann::json final = {{"Top", "top_hoodie"}, {"Bottom", ""}, {"FullBody", "fullbody_overalls"}};
    EXPECT_THAT(PostedOutfits(), ::testing::ElementsAre(dungarees, final));

    auto* saves = Container().Resolve<game::NpcCollectionUnsafeDataSetter>();
    ASSERT_TRUE(Step([&] { return !saves->IsSaveInFlight(); }));
    ui.Click("ContinueButton");
    EXPECT_FALSE(saves->IsSaveInFlight())
        << "the outfit was saved with its first change: Continue saves nothing";
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::AiNpcChatGameScreen>(screens->ActiveGameScreen()));
    EXPECT_TRUE(emotions->AutomatedEmotionsEnabled());
    EXPECT_EQ(
        nlohmann::json::parse(
            backend.InitData("user-1")["NpcData"]["Collection"][Bramble]["CustomizationOptions"].dump()),
        final);
}

TEST_F(OutfitRoadTest, AnOutfitScreenThatMaySkipPassesOnWhileTheCompanionWearsSomething) {
    screens->ShowGameScreen(std::make_shared<game::NpcCustomizationGameScreen>(true));
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::AiNpcChatGameScreen>(screens->ActiveGameScreen()))
        << "Bramble wears its default tank top and skirt, and the survey is complete";

    // The chat's greeting saves the friendship point it gives; that save must reach the backend before the
    // seed below, or it would post the old selection over it.
    auto* saves = Container().Resolve<game::NpcCollectionUnsafeDataSetter>();
    ASSERT_TRUE(Step([&] { return AnsweredSaves() >= 1 && !saves->IsSaveInFlight(); }));

    // A saved selection that names no definition has no outfit at all: the screen stays.
    game::NpcSelectionServices& selection = *Container().Resolve<game::NpcSelectionServices>();
    backend.SeedInitData("user-1",
                         nlohmann::ordered_json::parse(R"({"IsOnboardingComplete":true,)"
                                                       R"("NpcData":{"SelectedNpcId":"retired"}})"));
    Await(Container().ResolveAll<game::IInitializePostAuthentication>().back()->Initialize());
    ASSERT_EQ(selection.GetSelectedNpcId(), "retired");
    screens->ShowGameScreen(std::make_shared<game::NpcCustomizationGameScreen>(true));
    EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<game::NpcCustomizationGameScreen>(
        screens->ActiveGameScreen()));
}

} // namespace
