/*
 * Opens the outfit screen inside the real UI frame and checks its tabs, the tiles with their
 * rings, the loading of assets and what is saved. An installer hands the fixture's services to the
 * container, so a tap in the view changes the same objects the assertions read. Open must come
 * first in a test, since it fetches the player, displays the view and sets the view pointer. Tests
 * that expect saves call AnswerSaves before the taps and step the loop before they look at what
 * was posted.
 */
#include "game/UI/NpcCustomization/NpcCustomizationView.h"
#include "engine/di/SceneRunner.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/EventSystem.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "scene/NpcCustomization/NpcCustomizationTemplates.h"
#include "tests/game/NpcVisual/OutfitCatalogue.h"
#include "tests/game/UIControl/UiFrameTestScene.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace testsupport;
using game::CustomizationType;
using game::NpcCustomizationOptions;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// What Continue leads to.
class NextScreen : public game::GameScreen {
public:
    explicit NextScreen(std::string kind) : Kind(std::move(kind)) {}
    std::string Kind;
};

// The UI frame's bindings and the fixture's services; Continue leads to stand-ins of the chat and survey.
class OutfitScreenBinds : public uiframetest::UiFrameInstaller {
public:
    // Plain pointers to objects the fixture owns, which must outlive the container they are bound
    // in.
    struct Services {
        game::IUnlockableLoader* Catalogue;
        game::UnlockedIdsProvider* UnlockedIds;
        game::NpcSelectionServices* Selection;
        game::NpcCollectionDataProvider* Records;
        game::NpcCustomizationServices* Outfits;
        game::UserOnboardingChoiceProvider* Choices;
    };
    explicit OutfitScreenBinds(Services services) : _services(services) {}

    void InstallBindings(engine::di::Container& container) override {
        // The frame's own bindings go in first, and those of the outfit screen are added to them.
        UiFrameInstaller::InstallBindings(container);
        container.Bind<game::IUnlockableLoader>().FromInstance(_services.Catalogue);
        container.Bind<game::UnlockedIdsProvider>().FromInstance(_services.UnlockedIds);
        container.Bind<game::NpcSelectionServices>().FromInstance(_services.Selection);
        container.Bind<game::NpcCollectionDataProvider>().FromInstance(_services.Records);
        container.Bind<game::NpcCustomizationServices>().FromInstance(_services.Outfits);
        // The factory keeps this and runs when the helper is made, so the installer must still
        // exist then. Only the two screens Continue can lead to are given a maker.
        container.Bind<game::GameScreenHelper>().FromFactory([this](engine::di::Injector&) {
            game::GameScreenKinds kinds;
            kinds.AiNpcChat = [] {
                return std::make_shared<NextScreen>("chat");
            };
            kinds.UserOnboarding = [] {
                return std::make_shared<NextScreen>("survey");
            };
            return std::make_unique<game::GameScreenHelper>(*_services.Choices, kinds);
        });
    }

private:
    Services _services;
};

// The outfit screen's view over the real UI frame, with the catalogue, records and outfit services of the
// fixture. The player owns hat_a, top_a and bottom_a by default, and hat_b, top_b and full_a.
class NpcCustomizationViewTest : public OutfitServicesTest {
protected:
    NpcCustomizationViewTest() {
        // The templates are registered before the scene loads, so they are known by the time a
        // view is displayed.
        scene::RegisterUiFrameTemplates(sceneRoot.Templates());
        scene::RegisterNpcCustomizationTemplates(sceneRoot.Templates());
        Choices.OnInjected();
        runner.Load([this](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& binds = context.AddInstaller<OutfitScreenBinds>(OutfitScreenBinds::Services{
                &Catalogue, &UnlockedIds, &Selection, &Records, &Outfits, &Choices});
            // The frame is built before its provider gets the outfit view and before the screen
            // controller is taken from it.
            binds.BuildFrame(loading);
            binds.Provider->SetUiObjects({scene::NpcCustomizationUiObjectTemplate()});
            screens = binds.Screens;
        });
    }
    // Unloads while the fixture's members and the base's services still exist, because the
    // container and the views hold pointers to them.
    ~NpcCustomizationViewTest() override { runner.Unload(); }

    // By default npc-a is selected and has no saved outfit. The outfits argument is inserted as
    // JSON, while selected is a bare id that gets its quotes here. The inventory lists only the
    // three extra items, as the default ones are owned without it.
    void Open(const std::string& selected = NpcA, const std::string& outfits = "{}") {
        Fetch(
            R"({"IsOnboardingComplete":true,"InventoryData":{"ItemCounts":{"hat_b":1,"top_b":1,"full_a":1}},)"
            R"("NpcData":{"Collection":)" +
            outfits + R"(,"SelectedNpcId":")" + selected + R"("}})");
        runner.GetContainer()->Resolve<game::UiControlServices>()->DisplayRootUi(
            game::UiElementType::NpcCustomization);
        Loop.StepFrames(2);
        // Looked up after the display, since the view does not exist before it.
        view = &driver.GetComponent<game::NpcCustomizationView>("NpcCustomizationView");
    }

    // The tiles shown, "*" marking a ring.
    std::vector<std::string> Tiles() const {
        std::vector<std::string> tiles;
        for (game::NpcCustomizationSelectionView* tile : view->GetSelectionViews()) {
            // Tiles the view still lists but does not show are skipped, so the result is what the
            // player sees.
            if (tile->GetGameObject().IsActiveInHierarchy()) {
                tiles.push_back(tile->GetUnlockableId().ToString() + (tile->IsSelected() ? "*" : ""));
            }
        }
        return tiles;
    }
    // Counts the grid's real children instead of asking the view, which also catches tiles the
    // view has forgotten but left in the grid. Hidden tiles and those about to be destroyed do not
    // count.
    std::size_t GridChildren() const {
        std::size_t shown = 0;
        engine::scene::GameObject& grid = *view->GetGameObject().FindChild("Grid");
        for (std::size_t i = 0; i < grid.GetChildCount(); ++i) {
            shown += grid.GetChild(i).IsActiveSelf() && !grid.GetChild(i).IsDestroying() ? 1 : 0;
        }
        return shown;
    }

    RecordingMixpanel Mixpanel;
    game::UserOnboardingChoiceProvider Choices{Mixpanel, Provider};
    engine::platform::Platform platform;
    engine::scene::Scene sceneRoot{Loop};
    engine::ui::EventSystem events{sceneRoot};
    engine::testing::UiDriver driver{sceneRoot};
    engine::di::SceneRunner runner{sceneRoot};
    // Set while the scene loads, and used to see where Continue led.
    game::GameScreenController* screens = nullptr;
    game::NpcCustomizationView* view = nullptr;
};

// Having no active screen and having one of another type both give "other", because the cast
// yields null in either case.
std::string ActiveKind(game::GameScreenController& screens) {
    auto* next = dynamic_cast<NextScreen*>(screens.ActiveGameScreen());
    return next ? next->Kind : "other";
}

TEST_F(NpcCustomizationViewTest, TheHatTabOpensWithTheWornHatRingedAndATapOnItTakesItOffAndPutsItBack) {
    Open();
    EXPECT_EQ(view->GetCurrentCategory(), game::UnlockableCategory::Hat);
    EXPECT_TRUE(driver.GetComponent<game::CustomizationListCategoryButton>("HatTab").IsSelected());
    EXPECT_FALSE(driver.GetComponent<game::CustomizationListCategoryButton>("TopTab").IsSelected());
    EXPECT_THAT(Tiles(), ElementsAre("hat_a*", "hat_b"));
    EXPECT_EQ(view->GetSelectionViews()
                  .at(0)
                  ->GetGameObject()
                  .FindChild("Name")
                  ->GetComponent<engine::ui::Label>()
                  ->GetText(),
              "Hat hat_a");

    // One answer for each of the three taps that follow.
    AnswerSaves(3);
    driver.Click("hat_a");
    EXPECT_THAT(Tiles(), ElementsAre("hat_a", "hat_b"));
    // Taking the hat off stores None under the hat entry instead of removing the entry; at would
    // throw if it were gone.
    EXPECT_EQ(Outfits.GetNpcCustomizationData(NpcA).EquippedUnlockables.at(CustomizationType::Hat),
              game::UnlockableId::None);
    driver.Click("hat_a");
    EXPECT_THAT(Tiles(), ElementsAre("hat_a*", "hat_b"));
    // Choosing another hat moves the ring in one tap, without taking the first hat off beforehand.
    driver.Click("hat_b");
    EXPECT_THAT(Tiles(), ElementsAre("hat_a", "hat_b*"));
    // Gives the saves time to go out. Only the last post is compared, as it must hold the final
    // choice whatever was posted before it.
    Loop.StepFrames(6);
    const auto posted = PostedOutfits(NpcA);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().at(CustomizationType::Hat), "hat_b");
}

TEST_F(NpcCustomizationViewTest, TheTopTabListsWhatTheCompanionMayWearAndATapMovesTheRing) {
    Open();
    driver.Click("TopTab");
    EXPECT_TRUE(driver.GetComponent<game::CustomizationListCategoryButton>("TopTab").IsSelected());
    EXPECT_FALSE(driver.GetComponent<game::CustomizationListCategoryButton>("HatTab").IsSelected());
    EXPECT_THAT(Tiles(), ElementsAre("top_a*")) << "top_b is npc-b's only";
    EXPECT_EQ(GridChildren(), 1u);
    // The count shows that refusing an item for this companion also releases what was loaded for
    // it.
    EXPECT_EQ(Catalogue.References["top_b"], 0) << "its asset was given back";

    AnswerSaves(2);
    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    Selection.ConfirmNpcSelection();
    // The selection changed outside the view, so it is hidden and shown again to take up npc-b.
    // The same tab then offers top_b as well.
    view->GetGameObject().SetActive(false);
    view->GetGameObject().SetActive(true);
    EXPECT_THAT(Tiles(), UnorderedElementsAre("top_a*", "top_b")) << "npc-b wears its default top";
    driver.Click("top_b");
    EXPECT_THAT(Tiles(), UnorderedElementsAre("top_a", "top_b*"));
}

TEST_F(NpcCustomizationViewTest, SwitchingTabsQuicklyLeavesOnlyTheLastTabsTiles) {
    Open();
    // Keeps the loads pending, so that each tab is left before its tiles can appear.
    Catalogue.HoldLoads();
    driver.Click("TopTab");
    driver.Click("FullBodyTab");
    driver.Click("BottomTab");
    EXPECT_EQ(Catalogue.HeldLoadCount(), 1u) << "the earlier tabs' loads were cancelled";
    // The hat tiles from the opening are gone as well, so the grid stays empty until the load is
    // released.
    EXPECT_EQ(GridChildren(), 0u);
    ASSERT_TRUE(Catalogue.ReleaseLoad("bottom_a"));
    EXPECT_THAT(Tiles(), ElementsAre("bottom_a*"));
    EXPECT_EQ(GridChildren(), 1u);
    // The abandoned tabs must not keep a reference to an asset they asked for.
    EXPECT_EQ(Catalogue.References["top_a"], 0);
    EXPECT_EQ(Catalogue.References["full_a"], 0);
}

TEST_F(NpcCustomizationViewTest, ContinueSavesADefaultOutfitOnceAndMovesOn) {
    Open();
    AnswerSaves(1);
    driver.Click("ContinueButton");
    // Checked before any frame is stepped, so moving on does not wait for the save to be answered.
    EXPECT_EQ(ActiveKind(*screens), "chat") << "the survey is complete";
    Loop.StepFrames(3);
    // Comparing the whole list proves that there was exactly one post and that it named all three
    // default pieces, although the player had changed nothing.
    EXPECT_EQ(PostedOutfits(NpcA),
              (std::vector<NpcCustomizationOptions>{{{CustomizationType::Hat, "hat_a"},
                                                     {CustomizationType::Top, "top_a"},
                                                     {CustomizationType::Bottom, "bottom_a"}}}));
}

TEST_F(NpcCustomizationViewTest, ContinueWithASavedOutfitSavesNothing) {
    // The saved record names only a hat, and it takes the ring from the default hat_a. That one
    // entry is enough for the outfit to count as saved.
    Open(NpcA, R"({"npc-a":{"CustomizationOptions":{"Hat":"hat_b"}}})");
    EXPECT_THAT(Tiles(), ElementsAre("hat_a", "hat_b*"));
    driver.Click("ContinueButton");
    // Gives an unwanted save the same three frames the test above needs to see a wanted one.
    Loop.StepFrames(3);
    EXPECT_TRUE(PostedOutfits(NpcA).empty());
}

} // namespace
