/*
 * Checks the shop screen's texts, lists, purchases, ads, previews and refreshes. The plain tests
 * call static text functions; the others act through the fixture's clicks and frame steps, then
 * compare the interface with the currency, inventory and outfit services. Each of these starts
 * from the same player with 300 coins and 2 diamonds, so the expected balances follow from the
 * purchases in that test alone. The failure tests set a fault at the backend or report an ad's end
 * by hand, and check that the fade goes off and the button works again.
 */
#include "engine/log/Log.h"
#include "game/Ads/AdUnitIdProvider.h"
#include "game/Ads/AdsShowListener.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/Screens/ShopGameScreen.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/Shop/ShopCatalogueServices.h"
#include "game/UI/Caring/Sickness/CureComponent.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/UI/ItemShop/DetailedShopProductView.h"
#include "game/UI/ItemShop/PurchaseFeedbackView.h"
#include "game/UI/ItemShop/ShopCosmeticPreviewController.h"
#include "game/UI/ItemShop/ShopListView.h"
#include "scene/UI/ItemShop/ShopTemplates.h"
#include "tests/game/UI/ItemShop/ShopViewFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::TimeSpan;
using game::DetailedShopProductView;
using game::ShopListView;
using game::ShopResult;
using shoptest::Bramble;
using shoptest::FrameSeconds;
using shoptest::ShopViewTest;
using shoptest::View;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Four arguments are days, hours, minutes and seconds; three are hours, minutes and seconds. Whole
// days are dropped, so 2 days 01:02:03 reads 01:02:03, and a negative span is shown as zero.
TEST(ShopTextsTest, TheCountdownsShowHoursMinutesAndSecondsWithoutDaysAndNeverBelowZero) {
    EXPECT_EQ(ShopListView::RefreshTimerText(TimeSpan(0, 11, 59, 3)), "Refreshes in: 11:59:03");
    EXPECT_EQ(ShopListView::RefreshTimerText(TimeSpan(2, 1, 2, 3)), "Refreshes in: 01:02:03");
    EXPECT_EQ(ShopListView::RefreshTimerText(TimeSpan(0, 0, -5)), "Refreshes in: 00:00:00");
    EXPECT_EQ(DetailedShopProductView::NextAdText(TimeSpan(0, 0, 29, 59)), "Next ad available in: 00:29:59");
    EXPECT_EQ(DetailedShopProductView::NextAdText(TimeSpan(1, 0, 0, 1)), "Next ad available in: 00:00:01");
    EXPECT_EQ(DetailedShopProductView::NextAdText(TimeSpan(0, -1, 0, 0)), "Next ad available in: 00:00:00");
}

// The pair is title and description. The product's name appears in the success text alone. The buy
// text has a space between the sprite and the price, which the slots' number text lacks.
TEST(ShopTextsTest, EachPurchaseResultHasItsPopUp) {
    using Texts = std::pair<std::string, std::string>;
    EXPECT_EQ(DetailedShopProductView::FeedbackTexts(ShopResult::Success, "Cake"),
              Texts("Purchase Complete", "1 Cake has been added to your inventory."));
    EXPECT_EQ(DetailedShopProductView::FeedbackTexts(ShopResult::EndpointFailed, "Cake"),
              Texts("Purchase Failed", "Something went wrong. Please try again."));
    EXPECT_EQ(DetailedShopProductView::FeedbackTexts(ShopResult::CannotAfford, "Cake"),
              Texts("Sorry!", "You can't afford this item."));
    EXPECT_EQ(DetailedShopProductView::BuyText("Cake", 25), "Buy Cake for <sprite=0> 25");
}

// Goes through the six categories in one run, as the expected names and prices come from the same
// catalogue.
TEST_F(ShopViewTest, EachKeyListsItsProducts) {
    Open("Food");
    EXPECT_THAT(Slots(), ElementsAre("Apple <sprite=0>10", "Cake <sprite=0>25"));
    EXPECT_FALSE(Shown("Refresh")) << "only the rotating categories refresh";
    Tab("Gift");
    EXPECT_THAT(Slots(), ElementsAre("Flower <sprite=0>30", "Teddy Bear <sprite=0>3"));
    Tab("Care");
    EXPECT_THAT(Slots(), ElementsAre("Medicine <sprite=0>2"));
    Tab("Diamonds");
    EXPECT_THAT(Slots(), ElementsAre("1 Diamond Free"));
    Tab("Cosmetics");
    // The first rotation: the beanie (owned, not tappable), the crown and the hoodie; the jeans are in the
    // catalogue but not in the rotation.
    EXPECT_THAT(Slots(), ElementsAre("Cosy Beanie <sprite=0>120 owned", "Little Crown <sprite=0>5",
                                     "Hoodie <sprite=0>150"));
    EXPECT_FALSE(SlotNamed("Cosy Beanie")
                     ->FindChild("ItemButton")
                     ->GetComponent<engine::ui::Button>()
                     ->GetInteractable());
    // Cosmetics and Decorations rotate, so the refresh panel that was hidden for Food must be
    // back.
    EXPECT_TRUE(Shown("Refresh"));
    EXPECT_THAT(Text("Refresh/RefreshTimer"), ::testing::StartsWith("Refreshes in: "));
    Tab("Decorations");
    EXPECT_EQ(Slots().size(), 3u);
    EXPECT_TRUE(Shown("Refresh"));

    // The capture must exist before the call that logs. An unknown category gives an error in the
    // log and an empty list, even though the catalogue passed in holds an item.
    engine::ScopedLogCapture log;
    EXPECT_THAT(List().BuildItemList("Hats", game::ShopCatalogue{{game::ShopItem{}}}), IsEmpty());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Could not parse an ItemType from category `Hats`"));
    // The lookup goes from the item's id to the shop's own product id, which has a "shop_" prefix
    // here.
    ASSERT_TRUE(List().TryGetShopItemFromItemId("food_cake").has_value());
    EXPECT_EQ(List().TryGetShopItemFromItemId("food_cake")->ProductId, "shop_food_cake");
}

TEST_F(ShopViewTest, ThePageOfTheArgumentsOpensAndTheDefaultIsCosmetics) {
    // As the cure button without a cure item opens it.
    WaitForList("Care");
    // Uses the cure button's own constants, so a change to its screen kind or page name that the
    // shop does not know shows up here.
    screens->ShowGameScreen(game::GameScreenFactory::CreateWithViewArgs(
        game::CureComponent::ShopGameScreenKind,
        game::UiObjectViewArgs(game::UiElementType::Shop, game::CureComponent::CareShopPage)));
    ASSERT_TRUE(Step([&] { return loaded == "Care"; }));
    EXPECT_THAT(Slots(), ElementsAre("Medicine <sprite=0>2"));
    EXPECT_EQ(Grid().CurrentCategory(), "Care");
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::ShopGameScreen>(screens->ActiveGameScreen()));
    screens->ShowGameScreen(std::make_shared<game::MainMenuGameScreen>());
    // The shop was last on Care, so landing on Cosmetics shows that the default is used and not
    // the page seen last.
    WaitForList("Cosmetics");
    screens->ShowGameScreen(std::make_shared<game::ShopGameScreen>());
    ASSERT_TRUE(Step([&] { return loaded == "Cosmetics"; }));
    Back();
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::MainMenuGameScreen>(screens->ActiveGameScreen()))
        << "back with no product open";
}

// The player starts without cake and ends with three after one purchase, yet the pop-up says "1
// Cake": the text does not follow the amount the product gives.
TEST_F(ShopViewTest, BuyingAnItemTakesThePriceAndTellsOfOneWhateverTheAmount) {
    Open("Food");
    OpenProduct("Cake");
    // An open product replaces the grid; going back swaps them again, as the last two checks show.
    EXPECT_FALSE(Shown("Items"));
    EXPECT_TRUE(Shown("Detail/Name"));
    EXPECT_EQ(Text("Detail/Name"), "Cake");
    EXPECT_EQ(Text("Detail/Price"), "Buy Cake for <sprite=0> 25");
    // Food is not an outfit piece, so no preview model is made.
    EXPECT_EQ(Preview().PreviewModel(), nullptr);
    ASSERT_TRUE(BuyUsable());
    Buy();
    // Looked at before the result arrives: the fade covers the panel and the button is blocked, so
    // a second press cannot start another purchase.
    EXPECT_TRUE(FadeOn());
    EXPECT_FALSE(BuyUsable());
    WaitForPopUp();
    EXPECT_EQ(Feedback().Title(), "Purchase Complete");
    EXPECT_EQ(Feedback().Description(), "1 Cake has been added to your inventory.");
    // 300 coins less 25.
    EXPECT_EQ(Currency().CoinsCount(), 275);
    EXPECT_EQ(Container().Resolve<game::InventoryProvider>()->GetItemCountById("food_cake"), 3);
    Ok();
    EXPECT_FALSE(FadeOn());
    EXPECT_TRUE(BuyUsable()) << "an item can be bought again";
    Back();
    EXPECT_TRUE(Shown("Items"));
    EXPECT_FALSE(Shown("Detail"));
}

// An ordinary item's button depends on the balance as soon as the panel opens. An outfit piece's
// button stays usable and the balance is tested on the press. The diamond offer's button waits for
// an ad.
TEST_F(ShopViewTest, TheBuyButtonFollowsTheRulesOfEachProductType) {
    Open("Gift");
    OpenProduct("Teddy Bear"); // 3 diamonds of 2
    EXPECT_FALSE(BuyUsable()) << "an item the player cannot afford";
    Back();
    ASSERT_TRUE(Step([&] { return loaded == "Gift"; }));
    OpenProduct("Flower");
    EXPECT_TRUE(BuyUsable());
    Back();

    Tab("Cosmetics");
    OpenProduct("Little Crown"); // 5 diamonds of 2: tested when pressed
    ASSERT_TRUE(BuyUsable());
    // The crown costs 5 diamonds and the player has 2, so the press leads to the refusal pop-up
    // and leaves the button usable.
    Buy();
    WaitForPopUp();
    EXPECT_EQ(Feedback().Title(), "Sorry!");
    EXPECT_EQ(Feedback().Description(), "You can't afford this item.");
    Ok();
    EXPECT_TRUE(BuyUsable());
    Back();
    ASSERT_TRUE(Step([&] { return loaded == "Cosmetics"; }));
    OpenProduct("Hoodie");
    Buy();
    WaitForPopUp();
    EXPECT_EQ(Feedback().Title(), "Purchase Complete");
    Ok();
    // The fade goes off as after any purchase, but the button stays blocked because the piece is
    // now owned; food stays for sale instead.
    EXPECT_FALSE(FadeOn());
    EXPECT_FALSE(BuyUsable()) << "just bought in this panel";
    EXPECT_EQ(Currency().CoinsCount(), 150);
    Back();
    ASSERT_TRUE(Step([&] { return loaded == "Cosmetics"; }));
    // Back in the grid, the slot is marked as owned.
    EXPECT_THAT(Slots(), ::testing::Contains("Hoodie <sprite=0>150 owned"));

    Tab("Diamonds");
    OpenProduct("1 Diamond");
    EXPECT_EQ(Text("Detail/Price"), "Watch an ad to claim the reward");
    EXPECT_FALSE(BuyUsable()) << "until the ad has loaded";
    // The ad loads while frames run, after the product has opened.
    ASSERT_TRUE(Step([&] { return BuyUsable(); }));
}

// The price label changes its meaning: first it invites the player to watch an ad, then it counts
// down to the next one.
TEST_F(ShopViewTest, TheAdRewardsADiamondThenCountsDownToTheNextAd) {
    Open("Diamonds");
    OpenProduct("1 Diamond");
    EXPECT_TRUE(Shown("Detail/Name")) << "shown for every type but outfit pieces";
    EXPECT_EQ(Text("Detail/Name"), "1 Diamond");
    ASSERT_TRUE(Step([&] { return BuyUsable(); }));
    Buy();
    EXPECT_TRUE(FadeOn());
    // 2 diamonds plus the reward of 1.
    ASSERT_TRUE(Step([&] { return Currency().DiamondsCount() == 3; })) << "the stand-in ad, watched";
    EXPECT_FALSE(FadeOn());
    // The button is blocked again because the next ad is not available until the countdown ends.
    EXPECT_FALSE(BuyUsable());
    EXPECT_THAT(Text("Detail/Price"), ::testing::StartsWith("Next ad available in: 00:"));
    const std::string first = Text("Detail/Price");
    // Well over one second, so the seconds shown must have changed even if the first text was read
    // just after a tick.
    StepSeconds(2.5);
    EXPECT_NE(Text("Detail/Price"), first) << "the countdown runs";
}

TEST_F(ShopViewTest, ThePreviewWearsACopyOfTheOutfitAndGoesWithTheProduct) {
    // A reference to the room's own model, kept so that the later checks look at the same object
    // being hidden and shown again.
    game::NpcModel& room = *companions.NpcSelectionController->GetCurrentNpcModel();
    auto* outfits = Container().Resolve<game::NpcCustomizationServices>();
    // A copy taken before the preview opens; it serves as the base of the expected outfit and as
    // proof that the stored one is unchanged.
    const game::NpcCustomizationData saved = outfits->GetNpcCustomizationData(Bramble);
    Open("Cosmetics");
    EXPECT_TRUE(Shown("Background"));
    OpenProduct("Little Crown");
    ASSERT_NE(Preview().PreviewModel(), nullptr);
    EXPECT_FALSE(room.GetGameObject().IsActiveInHierarchy()) << "the room's companion is hidden";
    // The background, the name and the flat picture give way to the model.
    EXPECT_FALSE(Shown("Background"));
    EXPECT_FALSE(Shown("Detail/Name"));
    EXPECT_FALSE(Shown("Detail/Preview"));
    ASSERT_TRUE(Preview().PreviewOutfit().has_value());
    game::NpcCustomizationData expected = saved;
    // The hat is replaced and the rest kept. Comparing whole outfits also catches a preview that
    // drops or alters another piece.
    expected.SetCustomization(game::CustomizationType::Hat, game::UnlockableId("hat_crown"));
    EXPECT_EQ(*Preview().PreviewOutfit(), expected);
    EXPECT_EQ(outfits->GetNpcCustomizationData(Bramble), saved) << "the saved outfit does not change";
    EXPECT_EQ(Text("Detail/Price"), "Buy Little Crown for <sprite=0> 5");

    Back();
    EXPECT_EQ(Preview().PreviewModel(), nullptr);
    EXPECT_FALSE(Preview().PreviewOutfit().has_value());
    EXPECT_TRUE(room.GetGameObject().IsActiveInHierarchy()) << "shown again";
    EXPECT_TRUE(Shown("Background"));

    ASSERT_TRUE(Step([&] { return loaded == "Cosmetics"; }));
    OpenProduct("Hoodie");
    ASSERT_NE(Preview().PreviewModel(), nullptr);
    // Leaves with the product still open, a second way out besides going back. The clearing may
    // take some frames, hence the wait.
    screens->ShowGameScreen(std::make_shared<game::MainMenuGameScreen>());
    EXPECT_TRUE(Step([&] { return Preview().PreviewModel() == nullptr; })) << "leaving the shop clears it";
    EXPECT_TRUE(room.GetGameObject().IsActiveInHierarchy());
}

TEST_F(ShopViewTest, APurchaseThatFailsInTransportEndsUsable) {
    // The last argument limits the fault to one call; the endpoint answers as usual after that.
    backend.FailFunction("shop-purchasing-v1", 503, 1);
    Open("Food");
    OpenProduct("Apple");
    Buy();
    WaitForPopUp();
    EXPECT_EQ(Feedback().Title(), "Purchase Failed");
    EXPECT_EQ(Feedback().Description(), "Something went wrong. Please try again.");
    EXPECT_EQ(Currency().CoinsCount(), 300) << "the price is given back";
    // The loading sign must go as well, or the panel would look busy behind the pop-up.
    EXPECT_FALSE(Shown("Detail/Loading"));
    Ok();
    EXPECT_FALSE(FadeOn());
    EXPECT_TRUE(BuyUsable());
    EXPECT_FALSE(Detail().IsPurchaseRunning());
}

// The ad service's reports of an ad that was skipped or could not show.
struct AdEnd {
    const char* Name;
    std::function<void(game::AdsShowListener&)> Report;
};

class ShopAdEndTest : public ShopViewTest, public ::testing::WithParamInterface<AdEnd> {};

TEST_P(ShopAdEndTest, AnAdSkippedOrNotShownEndsUsable) {
    Open("Diamonds");
    OpenProduct("1 Diamond");
    ASSERT_TRUE(Step([&] { return BuyUsable(); }));
    Buy();
    ASSERT_TRUE(FadeOn());
    // Reports the end straight to the listener. The pop-up is checked next without stepping, so
    // the panel must react within this call.
    GetParam().Report(*Container().Resolve<game::AdsShowListener>());
    ASSERT_TRUE(PopUpShown());
    EXPECT_EQ(Feedback().Title(), "Purchase Failed");
    EXPECT_EQ(Feedback().Description(), "Something went wrong. Please try again.");
    Ok();
    EXPECT_FALSE(FadeOn());
    // The ad that was used up is gone, so the button stays blocked until another has loaded.
    EXPECT_TRUE(Step([&] { return BuyUsable(); })) << "another ad loads";
    // No reward was paid: the balance is still the starting 2.
    EXPECT_EQ(Currency().DiamondsCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ShopAdEndTest,
    ::testing::Values(AdEnd{"Skipped",
                            [](game::AdsShowListener& listener) {
                                // A skipped ad also arrives as a completed show; the state passed
                                // with it decides whether a reward is due.
                                listener.OnShowComplete(game::AdUnitIdProvider::RewardedAdUnitId,
                                                        sdk::AdShowCompletionState::Skipped);
                            }},
                      AdEnd{"NotShown",
                            [](game::AdsShowListener& listener) {
                                // An ad that could not show arrives through the failure call
                                // instead, and must end with the same pop-up.
                                listener.OnShowFailure(game::AdUnitIdProvider::RewardedAdUnitId,
                                                       sdk::AdErrorKind::NotReady, "not ready");
                            }}),
    [](const ::testing::TestParamInfo<AdEnd>& info) { return std::string(info.param.Name); });

// Going back closes the panel but not the ad. The reward still comes in later, and the second fade
// check makes sure that its arrival does not turn the fade on behind the grid.
TEST_F(ShopViewTest, LeavingAProductWhileItsAdShowsTurnsTheFadeOff) {
    Open("Diamonds");
    OpenProduct("1 Diamond");
    ASSERT_TRUE(Step([&] { return BuyUsable(); }));
    Buy();
    ASSERT_TRUE(FadeOn());
    Back();
    EXPECT_FALSE(FadeOn());
    EXPECT_TRUE(Shown("Items"));
    ASSERT_TRUE(Step([&] { return Currency().DiamondsCount() == 3; })) << "the ad still pays";
    EXPECT_FALSE(FadeOn());
}

// The ad is watched to its end, but the call that grants the diamond fails once. The balance stays
// at 2, and the second ad, whose call succeeds, brings it to 3.
TEST_F(ShopViewTest, AFailedRewardCallEndsUsable) {
    backend.FailFunction("ad-rewards-v2", 500, 1);
    Open("Diamonds");
    OpenProduct("1 Diamond");
    ASSERT_TRUE(Step([&] { return BuyUsable(); }));
    Buy();
    WaitForPopUp();
    EXPECT_EQ(Feedback().Title(), "Purchase Failed");
    EXPECT_EQ(Currency().DiamondsCount(), 2);
    Ok();
    EXPECT_FALSE(FadeOn());
    ASSERT_TRUE(Step([&] { return BuyUsable(); })) << "the ad is offered again";
    Buy();
    ASSERT_TRUE(Step([&] { return Currency().DiamondsCount() == 3; }));
    EXPECT_FALSE(FadeOn());
}

// Takes the refresh through a success, a failed call, a refusal and an empty balance. The steps
// share one balance, 2, then 1, then 0, so their order matters.
TEST_F(ShopViewTest, APaidRefreshRotatesForADiamondAndAFailedOneEndsUsable) {
    Open("Cosmetics");
    ui.Click(std::string(View) + "/Refresh/RefreshButton");
    ASSERT_TRUE(Shown("RefreshPopup"));
    EXPECT_TRUE(ui.WhyNotClickable(std::string(View) + "/RefreshPopup/YesButton").empty());
    // Opening the shop left "Cosmetics" in the record. Without this the wait below would pass
    // before the new rotation arrives.
    WaitForList("Cosmetics");
    ui.Click(std::string(View) + "/RefreshPopup/YesButton");
    ASSERT_TRUE(Step([&] { return loaded == "Cosmetics"; }));
    EXPECT_FALSE(Shown("RefreshPopup"));
    EXPECT_EQ(Currency().DiamondsCount(), 1);
    // The next three of the catalogue's outfit pieces (the jeans, the sneakers and the beanie) in
    // catalogue order, but the sneakers, which the item catalogue lacks.
    EXPECT_THAT(Slots(), ElementsAre("Cosy Beanie <sprite=0>120 owned", "Jeans <sprite=0>150"));

    // One failing call: the confirmation closes, the failure pop-up opens and the balance stays at
    // 1.
    backend.FailFunction("update-shop-catalogue-v2", 500, 1);
    ui.Click(std::string(View) + "/Refresh/RefreshButton");
    ui.Click(std::string(View) + "/RefreshPopup/YesButton");
    WaitForPopUp("RefreshFailed");
    EXPECT_FALSE(Shown("RefreshPopup"));
    EXPECT_EQ(Feedback("RefreshFailed").Title(), "Purchase Failed");
    EXPECT_EQ(Currency().DiamondsCount(), 1);
    Ok("RefreshFailed");
    EXPECT_FALSE(PopUpShown("RefreshFailed"));
    // Opens the confirmation again and leaves it open; the refusal step below presses its Yes
    // button without reopening it.
    ui.Click(std::string(View) + "/Refresh/RefreshButton");
    EXPECT_TRUE(ui.WhyNotClickable(std::string(View) + "/RefreshPopup/YesButton").empty()) << "usable again";
    EXPECT_TRUE(ui.WhyNotClickable(std::string(View) + "/RefreshPopup/NoButton").empty());

    // A refusal (no diamond at the backend) ends the same way.
    backend.ReplyNull("update-shop-catalogue-v2", 1);
    ui.Click(std::string(View) + "/RefreshPopup/YesButton");
    WaitForPopUp("RefreshFailed");
    Ok("RefreshFailed");

    // Takes the last diamond, 1 less 1, directly from the currency provider, so the confirmation
    // opens with nothing to pay with.
    Currency().TryDeductCurrencyLocal(game::CurrencyType::Diamonds, 1, false);
    ui.Click(std::string(View) + "/Refresh/RefreshButton");
    EXPECT_FALSE(ui.WhyNotClickable(std::string(View) + "/RefreshPopup/YesButton").empty()) << "no diamond";
    // Declining must still work when Yes is blocked, or the player could not close the pop-up.
    ui.Click(std::string(View) + "/RefreshPopup/NoButton");
    EXPECT_FALSE(Shown("RefreshPopup"));
}

// Starts the refresh through the service and not the button, because the Food tab has no refresh
// panel.
TEST_F(ShopViewTest, ARotationArrivingWhileAnotherTabShowsSwitchesToTheRotatedCategory) {
    Open("Food");
    // Cleared before the refresh starts, so a load that comes during the call is not lost.
    WaitForList("Decorations");
    engine::Task<void> rotation =
        Container().Resolve<game::ShopCatalogueServices>()->RefreshAsync("Decorations", false);
    ASSERT_TRUE(Step([&] { return rotation.IsCompleted(); }));
    // A separate wait: the service's task and the grid's load are two events, and the second may
    // need more frames.
    ASSERT_TRUE(Step([&] { return loaded == "Decorations"; }));
    EXPECT_EQ(Grid().CurrentCategory(), "Decorations");
    EXPECT_TRUE(Shown("Refresh"));
}

// Every catalogue fetch fails in transport until the test clears the fault.
class ShopWithoutCatalogueTest : public ShopViewTest {
protected:
    // The fault goes in through the fixture's hook, because the start-up work would otherwise run
    // before the test body could set it. No limit is given, so repeated fetches fail too.
    ShopWithoutCatalogueTest()
        : ShopViewTest(
              [](fixtures::FakeBackendServer& server) { server.FailFunction("get-shop-catalogue", 503); }) {}
};

TEST_F(ShopWithoutCatalogueTest, TheGridIsEmptyAndTheNextOpeningFetchesAgain) {
    // Opening still succeeds here: the grid reports a load for an empty list as well, which ends
    // the wait.
    Open("Food");
    EXPECT_THAT(Slots(), IsEmpty());
    EXPECT_FALSE(Shown("Items/Loading"));
    // Counted after the failed opening, so a larger number later proves that the new opening sent
    // its own request.
    const std::size_t fetches = backend.Requests("get-shop-catalogue").size();
    backend.ClearFaults();
    // The shop has to be left first, as the new fetch belongs to opening the screen again.
    screens->ShowGameScreen(std::make_shared<game::MainMenuGameScreen>());
    Open("Food");
    EXPECT_GT(backend.Requests("get-shop-catalogue").size(), fetches);
    EXPECT_THAT(Slots(), ElementsAre("Apple <sprite=0>10", "Cake <sprite=0>25"));
}

} // namespace
