#pragma once

namespace game {

class GameScreen;

struct GameScreenUpdatedArgs {
    GameScreen* OldGameScreen = nullptr; // null at the first screen
    GameScreen* NewGameScreen = nullptr;
};

} // namespace game
