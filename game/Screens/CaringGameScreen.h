#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class CaringFeedingServices;
class SceneryLoader;

// The caring screen (Caring). Created by kind only. The caring view handles the back button itself;
// leaving the screen clears the food picked for feeding and brings the room back to its default scenery.
class CaringGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

private:
    CaringFeedingServices* _caringFeedingServices = nullptr;
    SceneryLoader* _sceneryLoader = nullptr;
};

} // namespace game
