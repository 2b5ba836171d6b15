#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class GameScreenHelper;
class NpcCustomizationServices;
class NpcSelectionServices;

// The outfit screen (NpcCustomization) with the companion's top half in view. When it may skip and the
// selected companion wears at least one item, it passes on to what follows it.
class NpcCustomizationGameScreen : public GameScreen {
public:
    explicit NpcCustomizationGameScreen(bool canSkip) : _canSkip(canSkip) {}

    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override;

    bool CanSkip() const { return _canSkip; }

private:
    bool _canSkip = false;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcCustomizationServices* _npcCustomizationServices = nullptr;
    GameScreenHelper* _gameScreenHelper = nullptr;
};

} // namespace game
