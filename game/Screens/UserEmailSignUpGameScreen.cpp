/*
 * Puts up the e-mail sign-up view as the root, ignoring which screen came before.
 */
#include "game/Screens/UserEmailSignUpGameScreen.h"

#include "game/UIControl/UiControlServices.h"

namespace game {

void UserEmailSignUpGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::EmailSignUp);
}

} // namespace game
