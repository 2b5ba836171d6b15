/*
 * Shows the intro slides, or offers the authentication screen in their place for a signed-in user.
 * Inject has to run before the skip test.
 */
#include "game/Screens/UserInitialOnboardingGameScreen.h"

#include "engine/di/Container.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Screens/UserAuthenticationGameScreen.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void UserInitialOnboardingGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _firebaseAuth = injector.Resolve<IOrvellsFirebaseAuth>();
}

void UserInitialOnboardingGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::InitialOnboarding);
}

std::shared_ptr<GameScreen> UserInitialOnboardingGameScreen::TryGetSkippedGameScreen() {
    if (_firebaseAuth->IsAuthenticated()) {
        // The authentication screen makes the same signed-in test in its own
        // TryGetSkippedGameScreen, so this step need not know which screen follows it.
        return std::make_shared<UserAuthenticationGameScreen>();
    }
    return nullptr;
}

} // namespace game
