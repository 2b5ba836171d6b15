#pragma once

#include "engine/scene/Component.h"

namespace game {

class GameScreenController;

// The main menu's root view: the companion and outfit choice and the room decoration; its other buttons
// switch screens by kind (editor data).
class MainMenuView : public engine::scene::Component {
public:
    static constexpr const char* DecorationEditKind = "DecorationEditGameScreen";

    // The companion selection, never skipped from here.
    void PetsOutfitsButtonPressed();
    void DecorationButtonPressed();

    void Inject(engine::di::Injector& injector) override;

private:
    GameScreenController* _gameScreenController = nullptr;
};

} // namespace game
