#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class InitDataProvider;

// The onboarding survey (UserOnboarding). Passed over to the companion selection, which may skip, when
// the player's data says the survey is complete; with no player data held yet it stays.
class UserOnboardingGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override;

private:
    InitDataProvider* _initDataProvider = nullptr;
};

} // namespace game
