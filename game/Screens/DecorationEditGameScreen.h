#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class DecorationEditController;
class NpcSelectionServices;

// The decoration editor (DecorationEdit), seen through the DecorationEdit camera, with the companion
// hidden. The editor's view handles its own back button.
class DecorationEditGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

private:
    DecorationEditController* _decorationEditController = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
};

} // namespace game
