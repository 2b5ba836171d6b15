#pragma once

#include "game/Screens/GameScreen.h"

#include <typeinfo>

namespace game {

class GameScreenExtensions {
public:
    // True when the screen's concrete kind is exactly T (a kind derived from T does not count).
    template <class T> static bool IsGameScreenType(const GameScreen* gameScreen) {
        return gameScreen != nullptr && typeid(*gameScreen) == typeid(T);
    }
};

} // namespace game
