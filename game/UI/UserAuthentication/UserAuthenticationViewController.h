#pragma once

#include "game/Screens/GameScreen.h"

#include <memory>

namespace engine::di {
class Injector;
}

namespace game {

class GameScreenController;

// Navigation of the sign-in views: each operation shows a new screen of one kind.
class UserAuthenticationViewController {
public:
    void Inject(engine::di::Injector& injector);

    // The e-mail sign-in.
    void RequestedEmailSignIn();
    // The e-mail sign-up.
    void RequestedEmailSignUp();
    // The sign-in choice.
    void ShowDefaultScreen();
    // The screen that follows a successful sign-in (UserAuthenticationSuccessGameScreen).
    void AuthenticationSuccess();
    // A new user-name screen; also the skip target of the sign-in choice.
    std::shared_ptr<GameScreen> UserAuthenticationSuccessGameScreen() const;

private:
    GameScreenController* _gameScreenController = nullptr;
};

} // namespace game
