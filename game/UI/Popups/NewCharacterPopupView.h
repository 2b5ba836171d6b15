#pragma once

#include "engine/scene/Component.h"

namespace game {

class GameScreenController;
class UiControlServices;

// The NewCharacter overlay: Unlock opens the companion selection (without skip), Later closes it.
class NewCharacterPopupView : public engine::scene::Component {
public:
    // Bound to the buttons.
    void UnlockPressed();
    void LaterPressed();

    void Inject(engine::di::Injector& injector) override;

private:
    UiControlServices* _uiControlServices = nullptr;
    GameScreenController* _gameScreenController = nullptr;
};

} // namespace game
