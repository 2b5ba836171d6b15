/*
 * Walks one player through the shop in a single run: each tab, an outfit purchase, a purchase that
 * is too dear, a paid refresh and a rewarded ad. The balances carry over from step to step, so the
 * order of the blocks matters. Each wait polls `loaded`, which the fixture sets when the grid has
 * filled.
 */
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/Screens/ShopGameScreen.h"
#include "tests/game/UI/ItemShop/ShopViewFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace {

constexpr const char* CoinsText = "UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Coins/Count";
constexpr const char* DiamondsText = "UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Diamonds/Count";

// The shop's road from the main menu, over the game's services against the loopback backend.
class ShopRoadTest : public shoptest::ShopViewTest {
protected:
    std::string Overlay(const char* path) { return ui.GetComponent<engine::ui::Label>(path).GetText(); }
};

TEST_F(ShopRoadTest, AReturningPlayerShopsFromTheMainMenu) {
    screens->ShowGameScreen(std::make_shared<game::MainMenuGameScreen>());
    // Clears `loaded` before the click, so a list loaded earlier cannot satisfy the wait below.
    WaitForList("Cosmetics");
    ui.Click("ShopButton");
    ASSERT_TRUE(Step([&] { return loaded == "Cosmetics"; }));
    ASSERT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::ShopGameScreen>(screens->ActiveGameScreen()));
    EXPECT_EQ(Overlay(CoinsText), "300");
    // Cosmetics comes last because the next block opens a product from that tab.
    for (const char* tab : {"Decorations", "Diamonds", "Gift", "Food", "Care", "Cosmetics"}) {
        Tab(tab);
        EXPECT_FALSE(Slots().empty()) << tab;
    }

    OpenProduct("Little Crown");
    ASSERT_NE(Preview().PreviewModel(), nullptr);
    EXPECT_EQ(Preview().PreviewOutfit()->EquippedUnlockables.at(game::CustomizationType::Hat).ToString(),
              "hat_crown");
    Back();
    EXPECT_EQ(Preview().PreviewModel(), nullptr);

    ASSERT_TRUE(Step([&] { return loaded == "Cosmetics"; }));
    OpenProduct("Hoodie");
    Buy();
    WaitForPopUp();
    EXPECT_EQ(Feedback().Title(), "Purchase Complete");
    // 300 coins less 150 for the hoodie.
    EXPECT_EQ(Overlay(CoinsText), "150");
    Ok();
    Back();

    Tab("Decorations");
    OpenProduct("Armchair"); // 200 coins of 150
    Buy();
    WaitForPopUp();
    EXPECT_EQ(Feedback().Title(), "Sorry!");
    EXPECT_EQ(Overlay(CoinsText), "150");
    Ok();
    Back();

    Tab("Cosmetics");
    ui.Click(std::string(shoptest::View) + "/Refresh/RefreshButton");
    // Cleared between the two clicks, so the wait sees the reload that the refresh causes.
    WaitForList("Cosmetics");
    ui.Click(std::string(shoptest::View) + "/RefreshPopup/YesButton");
    ASSERT_TRUE(Step([&] { return loaded == "Cosmetics"; }));
    // The refresh cost one of the two diamonds.
    EXPECT_EQ(Overlay(DiamondsText), "1");
    // The jeans are not in the first rotation, so finding them shows that the list has changed.
    EXPECT_THAT(Slots(), ::testing::Contains(::testing::StartsWith("Jeans ")));

    Tab("Diamonds");
    OpenProduct("1 Diamond");
    ASSERT_TRUE(Step([&] { return BuyUsable(); }));
    Buy();
    ASSERT_TRUE(Step([&] { return Overlay(DiamondsText) == "2"; })) << "the stand-in ad, watched";
    EXPECT_FALSE(FadeOn());
    EXPECT_THAT(Text("Detail/Price"), ::testing::StartsWith("Next ad available in: 00:"));

    // The first press closes the product, the second leaves the shop.
    Back();
    Back();
    EXPECT_TRUE(
        game::GameScreenExtensions::IsGameScreenType<game::MainMenuGameScreen>(screens->ActiveGameScreen()));
}

} // namespace
