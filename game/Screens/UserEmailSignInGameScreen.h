#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

// The e-mail sign-in (EmailSignIn).
class UserEmailSignInGameScreen : public GameScreen {
public:
    void Show(GameScreen* oldGameScreen) override;
};

} // namespace game
