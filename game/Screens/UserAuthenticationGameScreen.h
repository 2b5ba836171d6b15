#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class IOrvellsFirebaseAuth;
class UserAuthenticationViewController;

// The sign-in choice (SignInSelect). Passed over to the screen after a successful sign-in once a user is
// signed in.
class UserAuthenticationGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override;

private:
    IOrvellsFirebaseAuth* _firebaseAuth = nullptr;
    UserAuthenticationViewController* _userAuthenticationViewController = nullptr;
};

} // namespace game
