#pragma once

#include "engine/events/Event.h"
#include "game/Screens/GameScreen.h"

namespace game {

class GameScreenHelper;
class NpcSelectionServices;
class UnlockedIdsProvider;

// The companion selection (NpcSelect) with the companion's top half in view. When it may skip and the
// selected companion is owned, it passes on to what follows the outfit screen. Opened without skip by a
// returning player (from the main menu or the new-character pop-up), it shows the top bar's back button,
// which goes to the main menu. Hiding it undoes a selection left unconfirmed.
class NpcSelectGameScreen : public GameScreen {
public:
    explicit NpcSelectGameScreen(bool canSkip) : _canSkip(canSkip) {}

    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override;

    bool CanSkip() const { return _canSkip; }

private:
    void OnBackButtonPressed(TopButtonsServices* sender, const engine::EmptyArgs& args);

    bool _canSkip = false;
    bool _hasBackButton = false;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    UnlockedIdsProvider* _unlockedIdsProvider = nullptr;
    GameScreenHelper* _gameScreenHelper = nullptr;
};

} // namespace game
