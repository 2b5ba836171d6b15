#pragma once

#include "game/Screens/GameScreen.h"

#include <memory>

namespace game {

class UserNameViewHelper {
public:
    // A new survey screen, whatever `canSkip` says: the user-name view and the user-name screen's skip
    // rule both go there.
    static std::shared_ptr<GameScreen> GetUserNameSelectedGameScreen(bool canSkip);
};

} // namespace game
