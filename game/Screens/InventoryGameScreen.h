#pragma once

#include "engine/events/Event.h"
#include "game/Screens/GameScreen.h"

namespace game {

class IMixpanelImplementation;

// The inventory (Inventory). Created by kind only. Back leads to the main menu.
class InventoryGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

private:
    void OnBackButtonPressed(TopButtonsServices* sender, const engine::EmptyArgs& args);
    IMixpanelImplementation* _mixpanel = nullptr;
};

} // namespace game
