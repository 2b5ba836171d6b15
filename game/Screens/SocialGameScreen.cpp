/*
 * Shows the friends view and listens to the shared back button only between Show and Hide, so the
 * two calls must be paired.
 */
#include "game/Screens/SocialGameScreen.h"

#include "game/Screens/GameScreenController.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void SocialGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::Social);
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
    TopButtons().BackButtonPressedEvent().Subscribe(this, &SocialGameScreen::OnBackButtonPressed);
}

void SocialGameScreen::Hide() {
    // Must name the same object and method as the subscription in Show. A handler left behind
    // would still send back presses to the main menu after another screen has taken over.
    TopButtons().BackButtonPressedEvent().Unsubscribe(this, &SocialGameScreen::OnBackButtonPressed);
}

void SocialGameScreen::OnBackButtonPressed(TopButtonsServices* /*sender*/,
                                           const engine::EmptyArgs& /*args*/) {
    gameScreenController->ShowGameScreen<MainMenuGameScreen>();
}

} // namespace game
