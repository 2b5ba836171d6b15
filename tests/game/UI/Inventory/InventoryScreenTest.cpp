/*
 * Runs the inventory screen's template over fetched item counts and checks what its tabs list. A
 * test calls Fetch first, then Open, then ShowTab; the list view asks its source for the
 * category's items, gets them a frame later and fills its slots, which is why the helpers step the
 * loop. A category without items shows an empty state and a shop offer instead, and the offer's
 * button opens a shop screen on the same category.
 */
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Inventory/InventoryListView.h"
#include "game/UI/Inventory/InventoryShopRedirect.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "game/UI/ItemList/ItemListView.h"
#include "scene/UI/Inventory/InventoryTemplates.h"
#include "tests/game/support/CaringServices.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records the page it was created with and displays nothing, so the redirect can be checked
// without a shop view.
class ShopScreen : public game::GameScreen {
public:
    explicit ShopScreen(std::optional<std::string> page) : Page(std::move(page)) {}
    std::optional<std::string> Page;
};

// The inventory screen's template on a canvas, over the item templates "apple", "bread" (foods) and
// "cure_potion" (care) of the fixture.
class InventoryScreenTest : public CaringServicesTest {
protected:
    InventoryScreenTest() {
        // The tween manager is bound before the container runs, and the templates are registered
        // before Open instantiates one.
        container.Bind<engine::TweenManager>().FromInstance(&tweens);
        scene::RegisterInventoryTemplates(Content.Scene.Templates());
        container.SetScene(&Content.Scene);
        container.Run();
        canvas = &Content.Scene.CreateObject("Screen");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
    }

    // Places the counts in the player data unescaped, so the argument must itself be a JSON object
    // such as {"apple":2}. The closing braces end InventoryData and the whole document.
    void Fetch(const std::string& itemCounts) {
        FetchWith("{}", R"({"NpcData":{"SelectedNpcId":"npc-a"},"InventoryData":{"ItemCounts":)" +
                            itemCounts + "}}");
    }
    // The first call creates the view and later ones reactivate the same object, so a reopened
    // screen keeps its chosen tab. The frames let the list load and its slots appear before
    // anything is read.
    void Open() {
        if (!view) {
            view = &container.InstantiateTemplate(scene::InventoryViewTemplateName, canvas);
        } else {
            view->SetActive(true);
        }
        Loop.StepFrames(3);
    }
    // Needs an earlier Open, since the view is null until then.
    void Close() {
        view->SetActive(false);
        Loop.Step();
    }
    engine::scene::GameObject& Panel() const { return *view->FindChild("Panel"); }
    game::ItemListView& List() const {
        return *Panel().FindChild("Items")->GetComponent<game::ItemListView>();
    }
    // Switches through the list view itself, without clicking a tab button.
    void ShowTab(const std::string& category) {
        List().SwitchDisplayedCategory(category);
        Loop.StepFrames(3);
    }
    // "id xcount" per slot, in order.
    std::vector<std::string> Slots() const {
        std::vector<std::string> lines;
        for (game::ItemListSlot* slot : List().Slots()) {
            lines.push_back(
                slot->ItemReferenceId() + " x" +
                slot->GetGameObject().FindChild("Number")->GetComponent<engine::ui::Label>()->GetText());
        }
        return lines;
    }
    // Reads the object's own flag, so the answer does not depend on whether its parents are
    // active.
    bool EmptyStateShown() const { return Panel().FindChild("EmptyState")->IsActiveSelf(); }
    bool RedirectShown() const { return Panel().FindChild("ShopRedirect")->IsActiveSelf(); }

    engine::platform::Platform platform;
    engine::TweenManager tweens{Loop};
    // Registered with the factory that takes args only; ExtraInfo is what names the shop page.
    game::GameScreenFactory::ScopedKind shop{"ShopGameScreen", nullptr,
                                             [](const game::UiObjectViewArgs& args) {
                                                 return std::make_shared<ShopScreen>(args.ExtraInfo);
                                             }};
    engine::scene::GameObject* canvas = nullptr;
    engine::scene::GameObject* view = nullptr;
};

TEST_F(InventoryScreenTest, AnItemTypeTabListsTheHeldItemsWithTheirCountsInTemplateOrder) {
    Fetch(R"({"bread":3,"apple":0,"cure_potion":1})");
    Open();
    EXPECT_EQ(List().CurrentCategory(), "Cosmetics") << "the first page";
    ShowTab("Food");
    EXPECT_THAT(Slots(), ElementsAre("bread x3")) << "an apple count of 0 is not listed";
    EXPECT_FALSE(EmptyStateShown());
    EXPECT_FALSE(RedirectShown());
    // Both tabs draw on the same fetched counts, and each keeps the items of its own type.
    ShowTab("Care");
    EXPECT_THAT(Slots(), ElementsAre("cure_potion x1"));
}

TEST_F(InventoryScreenTest, AnEmptyTabShowsTheEmptyStateAndTheShopOfferOpensTheShopOnItsPage) {
    Fetch(R"({"apple":2})");
    Open();
    ShowTab("Food");
    // A filled tab comes first, so the empty state seen next results from the switch and not from
    // the initial load.
    ASSERT_THAT(Slots(), ElementsAre("apple x2"));
    ShowTab("Gift");
    EXPECT_THAT(Slots(), IsEmpty());
    EXPECT_TRUE(EmptyStateShown());
    EXPECT_TRUE(RedirectShown());

    auto* redirect = Panel().GetComponent<game::InventoryShopRedirect>();
    Panel().FindChild("ShopRedirect")->FindChild("ShopButton")->GetComponent<engine::ui::Button>()->Click();
    auto* active = dynamic_cast<ShopScreen*>(Screens->ActiveGameScreen());
    ASSERT_NE(active, nullptr);
    // The page passed to the shop is the name of the tab that was empty.
    EXPECT_EQ(active->Page, "Gift");
    EXPECT_EQ(redirect->RedirectPage(), game::ItemType::Gift);
}

TEST_F(InventoryScreenTest, ReopeningTheScreenListsAnItemGainedMeanwhile) {
    Fetch("{}");
    Open();
    ShowTab("Food");
    EXPECT_TRUE(EmptyStateShown());
    Close();
    // The item arrives while the view is inactive. No tab is chosen after reopening, so the list
    // must reload by itself on the Food tab and take down the empty state.
    Inventory.TryAddInventoryItemLocal("apple", 1);
    Open();
    EXPECT_THAT(Slots(), ElementsAre("apple x1"));
    EXPECT_FALSE(EmptyStateShown());
    EXPECT_FALSE(RedirectShown());
}

TEST_F(InventoryScreenTest, TheListIsBuiltAFrameAfterItIsAskedFor) {
    Fetch(R"({"apple":2})");
    Open();
    auto* source = Panel().GetComponent<game::InventoryListView>();
    // Asks the source directly with a default cancellation token, which leaves the view's own
    // loading out of the measurement.
    engine::Task<std::vector<game::ItemDisplayOptions>> list = source->GetItemList("Food", {});
    EXPECT_FALSE(list.IsCompleted());
    Loop.Step();
    // Result is read only once the task is known to have succeeded, so a late list fails here and
    // stops the test.
    ASSERT_TRUE(list.IsCompletedSuccessfully());
    ASSERT_EQ(list.Result().size(), 1u);
    EXPECT_EQ(list.Result()[0].ItemAmount, 2);
}

TEST_F(InventoryScreenTest, AnUnknownCategoryLogsAndListsNothing) {
    Fetch(R"({"apple":2})");
    Open();
    auto* source = Panel().GetComponent<game::InventoryListView>();
    engine::ScopedLogCapture capture;
    // BuildItemList returns its list directly, so no frame is needed. The capture begins after
    // Open and therefore holds only what this call logs.
    EXPECT_THAT(source->BuildItemList("Snacks"), IsEmpty());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "Could not parse for category `Snacks` to fetch an ItemList"));
}

} // namespace
