/*
 * Shows the sign-in choice, or offers another screen in its place when the auth service already
 * reports a user. Inject has to run before TryGetSkippedGameScreen, which uses both pointers
 * resolved there.
 */
#include "game/Screens/UserAuthenticationGameScreen.h"

#include "engine/di/Container.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void UserAuthenticationGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _firebaseAuth = injector.Resolve<IOrvellsFirebaseAuth>();
    _userAuthenticationViewController = injector.Resolve<UserAuthenticationViewController>();
}

void UserAuthenticationGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::SignInSelect);
}

std::shared_ptr<GameScreen> UserAuthenticationGameScreen::TryGetSkippedGameScreen() {
    if (_firebaseAuth->IsAuthenticated()) {
        // The view controller supplies the target, so this skip follows its definition of the
        // screen after success and keeps no copy of that choice here.
        return _userAuthenticationViewController->UserAuthenticationSuccessGameScreen();
    }
    return nullptr;
}

} // namespace game
