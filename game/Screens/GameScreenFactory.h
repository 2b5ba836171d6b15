#pragma once

#include "game/Screens/GameScreen.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Creates the screen kinds that have a parameterless form, by kind name, for editor data (screen-switch
// buttons, tutorial steps).
class GameScreenFactory {
public:
    // Throws std::invalid_argument naming the kind when it is unknown.
    static std::shared_ptr<GameScreen> Create(std::string_view kindName);
    static bool IsKnown(std::string_view kindName);
    static std::vector<std::string> KnownKinds();
    // A new UserInitialOnboardingGameScreen.
    static std::shared_ptr<GameScreen> CreateStartingScreen();
};

} // namespace game
