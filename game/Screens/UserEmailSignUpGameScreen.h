#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

// The e-mail sign-up (EmailSignUp).
class UserEmailSignUpGameScreen : public GameScreen {
public:
    void Show(GameScreen* oldGameScreen) override;
};

} // namespace game
