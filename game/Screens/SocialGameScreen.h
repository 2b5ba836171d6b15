#pragma once

#include "engine/events/Event.h"
#include "game/Screens/GameScreen.h"

namespace game {

// The friends (Social). Created by kind only. Back leads to the main menu.
class SocialGameScreen : public GameScreen {
public:
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

private:
    void OnBackButtonPressed(TopButtonsServices* sender, const engine::EmptyArgs& args);
};

} // namespace game
