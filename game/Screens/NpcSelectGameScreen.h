#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class GameScreenHelper;
class NpcSelectionServices;

// The companion selection (NpcSelect) with the companion's top half in view. When it may skip and the
// selected companion is owned, it passes on to what follows the outfit screen. Hiding it undoes a
// selection left unconfirmed.
class NpcSelectGameScreen : public GameScreen {
public:
    explicit NpcSelectGameScreen(bool canSkip) : _canSkip(canSkip) {}

    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override;

    bool CanSkip() const { return _canSkip; }

private:
    bool _canSkip = false;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    GameScreenHelper* _gameScreenHelper = nullptr;
};

} // namespace game
