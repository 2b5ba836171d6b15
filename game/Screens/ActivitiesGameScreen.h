#pragma once

#include "engine/events/Event.h"
#include "game/Screens/GameScreen.h"

namespace game {

// The chat activities (Activities). Opened from the chat it takes the chat's camera; from anywhere else
// the camera stays as it is, also when the screen hides. Back leads to the chat.
class ActivitiesGameScreen : public GameScreen {
public:
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

private:
    void OnBackButtonPressed(TopButtonsServices* sender, const engine::EmptyArgs& args);
};

} // namespace game
