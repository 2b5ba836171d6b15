#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class UserNameServices;

// The user-name entry (UserNameSelection). Passed over to the survey once a name is set.
class UserNameSelectGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override;

private:
    UserNameServices* _userNameServices = nullptr;
};

} // namespace game
