/*
 * Puts up the e-mail sign-in view as the root, ignoring which screen came before.
 */
#include "game/Screens/UserEmailSignInGameScreen.h"

#include "game/UIControl/UiControlServices.h"

namespace game {

void UserEmailSignInGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::EmailSignIn);
}

} // namespace game
