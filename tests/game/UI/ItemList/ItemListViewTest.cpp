/*
 * Tests the item list view against a source whose answers are held back, so that loading,
 * replacement and late answers can be played through step by step. The view asks the provider for
 * a category and receives a task; the test completes it and steps the loop, and the view then
 * fills its slots and raises its loaded event. InitializeForCategory comes before InitializeView,
 * after which the first request is waiting. The fixture logs loaded lists and reported category
 * switches, and the last tests check the loading text's helpers without a scene.
 */
#include "game/UI/ItemList/ItemListView.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ItemSystem/CustomDisplayableItem.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/UI/ItemList/ItemListCategoryButton.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "scene/UI/ItemList/ItemListTemplates.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* GridTemplate = "TestItemGrid";

// A source whose lists are answered by the test, one held load per request.
class HeldProvider : public game::IItemListViewListProvider {
public:
    // One call to GetItemList: what the view asked for, the token through which it can withdraw,
    // and the answer the test completes when it chooses.
    struct Request {
        std::string Category;
        engine::CancellationToken Cancellation;
        engine::TaskCompletionSource<std::vector<game::ItemDisplayOptions>> Answer;
    };

    void SwitchCategory(const std::string& newCategory) override { Switched.push_back(newCategory); }
    engine::Task<std::vector<game::ItemDisplayOptions>>
    GetItemList(std::string category, engine::CancellationToken cancellation) override {
        // Stored before its task is handed out, so the test can complete it later. A further
        // request may reallocate the vector, so index into Requests again instead of keeping a
        // reference to an element.
        Requests.push_back(Request{std::move(category), std::move(cancellation), {}});
        return Requests.back().Answer.GetTask();
    }

    std::vector<std::string> Switched;
    std::vector<Request> Requests;
};

// Makes an option that shows an amount and no price. The tests use it for care items too; the
// category comes from the request and not from the item.
game::ItemDisplayOptions Food(const std::string& id, int amount) {
    auto item = std::make_shared<game::CustomDisplayableItem>("Icon_" + id, "Name " + id, "");
    return game::ItemDisplayOptions::FromInventoryItem(item, amount, id);
}

class ItemListViewTest : public ::testing::Test {
protected:
    ItemListViewTest() {
        // Bindings come before Run and templates before the instantiation below. The listener is
        // bound as the fixture's own instance, so the switches the view reports reach the
        // subscription further down.
        container.Bind<game::TutorialEventsListener>().FromInstance(&tutorial);
        container.SetScene(&scene);
        container.Run();
        scene::RegisterItemListTemplates(scene.Templates());
        scene.Templates().Register(GridTemplate, [](engine::scene::GameObject& root) {
            scene::AddRect(root, scene::RectPlacement::Stretch());
            // The tab names double as category names and as the object names in the driver's
            // paths.
            scene::BuildItemListView(root, "Grid", scene::RectPlacement::Stretch(),
                                     {{game::ShopProductType::Item, game::ItemType::Food, "Food"},
                                      {game::ShopProductType::Item, game::ItemType::Care, "Care"}});
        });
        engine::scene::GameObject& canvas = scene.CreateObject("Screen");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        view = container.InstantiateTemplate(GridTemplate, &canvas)
                   .FindChild("Grid")
                   ->GetComponent<game::ItemListView>();
        view->SetupItemListViewProvider(&provider);
        // Subscribed before any category is loaded, so the first load is recorded too.
        view->ItemsLoadedEvent().Subscribe([this](game::ItemListView*, const game::ItemsLoadedArgs& args) {
            loaded.push_back(args.Category + ":" + std::to_string(args.Items.size()));
        });
        tutorial.ShopCategorySwitchedEvent().Subscribe(
            [this](game::TutorialEventsListener*, const std::string& category) {
                reported.push_back(category);
            });
        // Gives the new objects a frame to start before a test uses the view.
        Loop.Step();
    }

    // Keeps the slots' order, so the expectations check the order as well as the items.
    std::vector<std::string> SlotIds() const {
        std::vector<std::string> ids;
        for (game::ItemListSlot* slot : view->Slots()) {
            ids.push_back(slot->ItemReferenceId());
        }
        return ids;
    }
    engine::ui::Label& LoadingLabel() {
        return *ui.Get("Screen/TestItemGrid/Grid/Loading").GetComponent<engine::ui::Label>();
    }
    // The selection mark is read by its alpha: 1 on the tab of the shown category and 0 on the
    // other.
    float TabAlpha(const std::string& tab) {
        return ui.Get("Screen/TestItemGrid/Grid/Tabs/" + tab + "/Select")
            .GetComponent<engine::ui::Image>()
            ->GetAlpha();
    }

    // The scene, the container and the driver are each built from a member declared above them, so
    // this order must stay.
    engine::FrameLoop Loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{Loop};
    engine::di::Container container{&Loop};
    engine::testing::UiDriver ui{scene};
    game::TutorialEventsListener tutorial;
    HeldProvider provider;
    game::ItemListView* view = nullptr;
    std::vector<std::string> loaded;
    std::vector<std::string> reported;
};

TEST_F(ItemListViewTest, AReplacedLoadIsCancelledAndDroppedOnlyTheNewerCategoryShows) {
    view->InitializeForCategory("Food");
    view->InitializeView();
    // Food is still unanswered here, so the switch replaces a running load: its token is cancelled
    // and the new one's is not.
    view->SwitchDisplayedCategory("Care");
    ASSERT_EQ(provider.Requests.size(), 2u);
    EXPECT_TRUE(provider.Requests[0].Cancellation.IsCancellationRequested());
    EXPECT_FALSE(provider.Requests[1].Cancellation.IsCancellationRequested());
    EXPECT_TRUE(LoadingLabel().GetGameObject().IsActiveSelf());

    provider.Requests[1].Answer.TrySetResult({Food("bandage", 2), Food("cure_potion", 1)});
    // The source answers the cancelled request anyway, and after the newer one. If the view did
    // not drop it, three foods would replace the two care items and "Food:3" would be recorded.
    provider.Requests[0].Answer.TrySetResult({Food("apple", 3), Food("bread", 1), Food("cake", 5)});
    Loop.Step();

    EXPECT_THAT(SlotIds(), ElementsAre("bandage", "cure_potion"));
    EXPECT_THAT(loaded, ElementsAre("Care:2"));
    EXPECT_FALSE(LoadingLabel().GetGameObject().IsActiveSelf());
    EXPECT_EQ(LoadingLabel().GetText(), "");
    EXPECT_THAT(provider.Switched, ElementsAre("Food", "Care"));
    // The provider is told of both categories, but the opening one does not count as a switch for
    // the tutorial.
    EXPECT_THAT(reported, ElementsAre("Care"));
    EXPECT_EQ(TabAlpha("Care"), 1.0f);
    EXPECT_EQ(TabAlpha("Food"), 0.0f);
}

TEST_F(ItemListViewTest, SwitchingToTheShownCategoryDoesNothing) {
    view->InitializeForCategory("Food");
    view->InitializeView();
    provider.Requests[0].Answer.TrySetResult({Food("apple", 3)});
    Loop.Step();

    // Repeats the shown category both by call and by tab click; neither may start a request or
    // report a switch.
    view->SwitchDisplayedCategory("Food");
    ui.Click("Screen/TestItemGrid/Grid/Tabs/Food");
    EXPECT_EQ(provider.Requests.size(), 1u);
    EXPECT_THAT(provider.Switched, ElementsAre("Food"));
    EXPECT_THAT(reported, IsEmpty());
    EXPECT_THAT(SlotIds(), ElementsAre("apple"));

    ui.Click("Screen/TestItemGrid/Grid/Tabs/Care"); // a tab shows its own category
    ASSERT_EQ(provider.Requests.size(), 2u);
    EXPECT_EQ(provider.Requests[1].Category, "Care");
    EXPECT_THAT(reported, ElementsAre("Care"));
}

TEST_F(ItemListViewTest, AnEmptyListHidesTheLoadingTextAndStillReportsTheLoad) {
    view->InitializeForCategory("Food");
    view->InitializeView();
    provider.Requests[0].Answer.TrySetResult({});
    Loop.Step();
    EXPECT_FALSE(view->HasItems());
    // The event is raised with zero items, so a listener can tell an empty category from one that
    // is still loading.
    EXPECT_THAT(loaded, ElementsAre("Food:0"));
    EXPECT_FALSE(LoadingLabel().GetGameObject().IsActiveSelf());
}

TEST_F(ItemListViewTest, SlotsShowAmountsPricesAndOwnershipAndTheSelectionMovesAfterTheEvent) {
    view->InitializeForCategory("Food");
    view->InitializeView();
    auto hat = std::make_shared<game::CustomDisplayableItem>("Icon_hat", "Hat", "");
    // One held item, one owned product and one that can still be bought, which covers the three
    // looks of a slot.
    provider.Requests[0].Answer.TrySetResult(
        {Food("apple", 3), game::ItemDisplayOptions::FromShopProduct(hat, "p-hat", 120, true),
         game::ItemDisplayOptions::FromShopProduct(hat, "p-cap", 80, false)});
    Loop.Step(); // the slots start and wire their buttons
    Loop.Step();
    std::vector<game::ItemListSlot*> slots = view->Slots();
    ASSERT_EQ(slots.size(), 3u);
    auto child = [](game::ItemListSlot* slot, const char* name) {
        return slot->GetGameObject().FindChild(name);
    };
    EXPECT_EQ(child(slots[0], "Number")->GetComponent<engine::ui::Label>()->GetText(), "3");
    // A product's number is its price behind a sprite tag, while a held item shows its bare
    // amount.
    EXPECT_EQ(child(slots[1], "Number")->GetComponent<engine::ui::Label>()->GetText(), "<sprite=0>120");
    EXPECT_TRUE(child(slots[1], "Owned")->IsActiveSelf());
    EXPECT_FALSE(child(slots[1], "Coin")->IsActiveSelf());
    // An owned product shows its badge instead of the coin and cannot be pressed.
    EXPECT_FALSE(child(slots[1], "ItemButton")->GetComponent<engine::ui::Button>()->GetInteractable());
    EXPECT_TRUE(child(slots[2], "Coin")->IsActiveSelf());

    std::vector<std::string> selections;
    view->ItemSelectedEvent().Subscribe([&](game::ItemListView*, const game::ItemSelectedArgs& args) {
        // Looks at the first slot's mark while the event is running. The first click finds it
        // still off, giving "apple"; the second finds it still on, giving "p-cap after apple". The
        // mark therefore moves once the handlers have run.
        selections.push_back(args.ProductId +
                             (child(slots[0], "Selected")->IsActiveSelf() ? " after apple" : ""));
    });
    child(slots[0], "ItemButton")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(child(slots[0], "Selected")->IsActiveSelf());
    child(slots[2], "ItemButton")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_THAT(selections, ElementsAre("apple", "p-cap after apple"));
    EXPECT_FALSE(child(slots[0], "Selected")->IsActiveSelf());
    EXPECT_TRUE(child(slots[2], "Selected")->IsActiveSelf());
}

TEST_F(ItemListViewTest, TheLoadingTextPulsesWhileTheSourceWorks) {
    view->InitializeForCategory("Food");
    view->InitializeView();
    Loop.Step();
    // The expected text uses the loop's own clock, which stands still between steps, so both sides
    // describe the same instant.
    EXPECT_EQ(LoadingLabel().GetText(), game::ItemListView::LoadingText(Loop.Time().Time()));
}

// A clock time in seconds and the full rich text expected at that time.
struct DotsCase {
    double Clock;
    const char* Text;
};

class LoadingDotsTest : public ::testing::TestWithParam<DotsCase> {};

// Dot i follows a triangle wave 0.2 → 1 → 0.2 every 0.6 s, 0.1 s behind dot i − 1.
TEST_P(LoadingDotsTest, DotAlphasFollowTheTriangleWave) {
    EXPECT_EQ(game::ItemListView::LoadingText(GetParam().Clock), GetParam().Text);
}

// At 0 the first dot is at 0.2 * 255 = 51, or 33 in hex. The second is 0.1 s behind, at 0.5 s of
// the cycle and falling: 0.2 + 0.8 / 3 = 0.467, times 255 is 119, or 77. At 0.45 the later dots
// stand at 0.35 and 0.25 s, equally far from the peak, so both read DD. The clock 123.3 is 205
// whole cycles plus 0.3 and must match the 0.3 row.
INSTANTIATE_TEST_SUITE_P(Clocks, LoadingDotsTest,
                         ::testing::Values(DotsCase{0.0, "Loading<alpha=#33>.<alpha=#77>.<alpha=#BB>."},
                                           DotsCase{0.3, "Loading<alpha=#FF>.<alpha=#BB>.<alpha=#77>."},
                                           DotsCase{0.45, "Loading<alpha=#99>.<alpha=#DD>.<alpha=#DD>."},
                                           DotsCase{0.6, "Loading<alpha=#33>.<alpha=#77>.<alpha=#BB>."},
                                           DotsCase{123.3, "Loading<alpha=#FF>.<alpha=#BB>.<alpha=#77>."}));

TEST(ItemListAlphaHexTest, RoundsHalvesToEvenAndClamps) {
    EXPECT_EQ(game::ItemListView::AlphaHex(0.0), "00");
    EXPECT_EQ(game::ItemListView::AlphaHex(1.0), "FF");
    // 10.5 goes down to 10 (0A) and 11.5 up to 12 (0C), where rounding halves up would give 0B for
    // the first. Values outside 0 to 1 are clamped, so the result keeps two digits.
    EXPECT_EQ(game::ItemListView::AlphaHex(10.5 / 255.0), "0A");
    EXPECT_EQ(game::ItemListView::AlphaHex(11.5 / 255.0), "0C");
    EXPECT_EQ(game::ItemListView::AlphaHex(1.5), "FF");
    EXPECT_EQ(game::ItemListView::AlphaHex(-0.2), "00");
}

} // namespace
