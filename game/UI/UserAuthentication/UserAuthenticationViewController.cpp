/*
 * Maps the requests and outcomes of the sign-in views to calls on the game screen controller, so
 * the views need not know the screen classes. Inject must run first, since the controller pointer
 * is null until then.
 */
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"

#include "engine/di/Container.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/UserAuthenticationGameScreen.h"
#include "game/Screens/UserEmailSignInGameScreen.h"
#include "game/Screens/UserEmailSignUpGameScreen.h"
#include "game/Screens/UserNameSelectGameScreen.h"

namespace game {

void UserAuthenticationViewController::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void UserAuthenticationViewController::RequestedEmailSignIn() {
    _gameScreenController->ShowGameScreen<UserEmailSignInGameScreen>();
}

void UserAuthenticationViewController::RequestedEmailSignUp() {
    _gameScreenController->ShowGameScreen<UserEmailSignUpGameScreen>();
}

void UserAuthenticationViewController::ShowDefaultScreen() {
    _gameScreenController->ShowGameScreen<UserAuthenticationGameScreen>();
}

void UserAuthenticationViewController::AuthenticationSuccess() {
    _gameScreenController->ShowGameScreen(UserAuthenticationSuccessGameScreen());
}

// AuthenticationSuccess takes its screen from here, so a change of the follow-up screen belongs in
// this one place. Each call builds a separate instance.
std::shared_ptr<GameScreen> UserAuthenticationViewController::UserAuthenticationSuccessGameScreen() const {
    return std::make_shared<UserNameSelectGameScreen>();
}

} // namespace game
