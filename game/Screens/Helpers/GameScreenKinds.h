#pragma once

#include "game/Screens/GameScreen.h"

#include <functional>
#include <memory>

namespace game {

// Makers of the screen kinds that the flow rules and the screens hand out; each call makes a new screen.
struct GameScreenKinds {
    std::function<std::shared_ptr<GameScreen>(bool canSkip)> NpcSelect;
    std::function<std::shared_ptr<GameScreen>(bool canSkip)> NpcCustomization;
    std::function<std::shared_ptr<GameScreen>()> AiNpcChat;
    std::function<std::shared_ptr<GameScreen>()> UserOnboarding;

    // The game's own kinds. A kind that this build does not have yet is made as an UnavailableGameScreen
    // naming it.
    static GameScreenKinds Game();
};

} // namespace game
