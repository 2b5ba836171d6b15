#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class IOrvellsFirebaseAuth;

// The intro slides (InitialOnboarding), the starting screen. Passed over to the sign-in choice once a
// user is signed in.
class UserInitialOnboardingGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override;

private:
    IOrvellsFirebaseAuth* _firebaseAuth = nullptr;
};

} // namespace game
