/*
 * Checks how the top bar's buttons reach the active game screen and how their visibility is kept.
 * Tests set the visibility on a shared service, which applies it to the view once that view has
 * registered. Two small screens subscribe to back or display the main menu, and log to a journal
 * what reached them. The journal therefore tells whether a press arrived, arrived twice or was
 * ignored.
 */
#include "engine/log/Log.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Common/TopButtonsView.h"
#include "tests/game/UIControl/UiFrameTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace uiframetest;
using game::GameScreen;
using game::TopButtonsServices;
using game::TopButtonVisibilityArgs;

namespace {

// Shared by the whole process because the screens have no link to the fixture. SetUp empties it,
// or entries from one test would leak into the next.
std::vector<std::string> journal;

// A screen that owns "back" while it is active, as the screen kinds with a back target do.
class BackOwnerScreen : public GameScreen {
public:
    void Show(GameScreen*) override {
        uiControlServices->DisplayRootUi(UiElementType::Settings);
        // The first argument is for the back button and the second for the menu button, so this
        // shows back alone.
        topButtonsServices->SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
        topButtonsServices->BackButtonPressedEvent().Subscribe(this, &BackOwnerScreen::OnBack);
    }
    void Hide() override {
        // Must mirror the subscription in Show. Without it a screen that was left would go on
        // receiving back presses.
        topButtonsServices->BackButtonPressedEvent().Unsubscribe(this, &BackOwnerScreen::OnBack);
    }

private:
    void OnBack(TopButtonsServices*, const engine::EmptyArgs&) { journal.push_back("back"); }
};

class MainMenuScreen : public GameScreen {
public:
    void Show(GameScreen*) override {
        journal.push_back("main menu shown");
        uiControlServices->DisplayRootUi(UiElementType::MainMenu);
        topButtonsServices->SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
    }
};

class TopButtonsServicesTest : public UiFrameTest {
protected:
    void SetUp() override {
        journal.clear();
        UiFrameTest::SetUp();
        topButtons = Resolve<TopButtonsServices>();
    }

    // Counts a button as shown only if it can really be clicked, which is stricter than being
    // active.
    bool IsShown(const char* button) { return driver.WhyNotClickable(button).empty(); }

    TopButtonsServices* topButtons = nullptr;
};

} // namespace

TEST_F(TopButtonsServicesTest, AVisibilitySetBeforeTheViewRegisteredIsAppliedWhenItDoes) {
    // No view exists yet, so the service has to hold on to this setting until the top bar is
    // built.
    topButtons->SetButtonsVisibility(TopButtonVisibilityArgs(false, true));
    EXPECT_EQ(topButtons->GetTopButtonsView(), nullptr);
    ui->DisplayRootUi(UiElementType::MainMenu); // builds the top bar, which registers
    ASSERT_NE(topButtons->GetTopButtonsView(), nullptr);
    EXPECT_FALSE(IsShown("BackButton"));
    EXPECT_TRUE(IsShown("MenuButton"));

    topButtons->SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
    ui->DisplayRootUi(UiElementType::Settings); // a screen that does not set it keeps the last setting
    EXPECT_TRUE(IsShown("BackButton"));
    EXPECT_FALSE(IsShown("MenuButton"));
}

TEST_F(TopButtonsServicesTest, BackGoesToTheActiveScreensOwnerOnlyWhileItIsActive) {
    ui->DisplayRootUi(UiElementType::MainMenu);
    topButtons->SetButtonsVisibility(TopButtonVisibilityArgs(true, true));
    driver.Click("BackButton"); // no owner: nothing happens
    EXPECT_TRUE(journal.empty());

    // Showing the screen runs its Show, which subscribes to back and replaces the visibility set
    // above.
    screens->ShowGameScreen(std::make_shared<BackOwnerScreen>());
    driver.Click("BackButton");
    EXPECT_EQ(journal, (std::vector<std::string>{"back"}));
    EXPECT_FALSE(IsShown("MenuButton")) << "the screen set the bar";

    // This screen never subscribes to back, so the journal staying at one entry shows that the
    // previous owner has let go.
    struct Other : GameScreen {};
    screens->ShowGameScreen(std::make_shared<Other>());
    driver.Click("BackButton");
    EXPECT_EQ(journal.size(), 1u) << "a screen that was left no longer handles back";
}

TEST_F(TopButtonsServicesTest, TheMenuButtonOpensTheMainMenuOnceThroughTheScreenController) {
    // The kind has to be registered before the click, because the menu button asks for the screen
    // by this kind.
    game::GameScreenFactory::ScopedKind mainMenu(TopButtonsServices::MainMenuGameScreenKind,
                                                 [] { return std::make_shared<MainMenuScreen>(); });
    ui->DisplayRootUi(UiElementType::Settings);
    topButtons->SetButtonsVisibility(TopButtonVisibilityArgs(false, true));
    driver.Click("MenuButton");
    EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<MainMenuScreen>(screens->ActiveGameScreen()));
    EXPECT_EQ(ui->GetDisplayedRootView()->UiElementType, UiElementType::MainMenu);

    // The main menu screen hid the menu button when it was shown, so it must be switched on again
    // before it can be clicked a second time.
    topButtons->SetButtonsVisibility(TopButtonVisibilityArgs(false, true));
    driver.Click("MenuButton"); // the main menu is already active
    // A single entry means Show did not run again for a screen that was already active.
    EXPECT_EQ(journal, (std::vector<std::string>{"main menu shown"}));
}
