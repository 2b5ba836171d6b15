/*
 * Opens the rewards UI on the page held in its view arguments, and handles the back button while
 * shown. The arguments are fixed at construction, so showing the same object again opens the same
 * page.
 */
#include "game/Screens/RewardsGameScreen.h"

#include "game/Screens/GameScreenController.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

#include <utility>

namespace game {

// Names the root view as well as the page, since Show passes nothing else to the UI.
RewardsGameScreen::RewardsGameScreen()
    : _uiObjectViewArgs(UiElementType::Rewards, std::string(DailyRewardsScreenString)) {}

RewardsGameScreen::RewardsGameScreen(UiObjectViewArgs uiObjectViewArgs)
    : _uiObjectViewArgs(std::move(uiObjectViewArgs)) {}

void RewardsGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(_uiObjectViewArgs);
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
    TopButtons().BackButtonPressedEvent().Subscribe(this, &RewardsGameScreen::OnBackButtonPressed);
}

void RewardsGameScreen::Hide() {
    // Pairs with the subscription in Show, so a hidden screen no longer answers back presses.
    TopButtons().BackButtonPressedEvent().Unsubscribe(this, &RewardsGameScreen::OnBackButtonPressed);
}

void RewardsGameScreen::OnBackButtonPressed(TopButtonsServices* /*sender*/,
                                            const engine::EmptyArgs& /*args*/) {
    gameScreenController->ShowGameScreen<MainMenuGameScreen>();
}

} // namespace game
