#include "game/Screens/GameScreen.h"

#include "engine/di/Container.h"
#include "game/CameraControl/CameraController.h"
#include "game/Screens/GameScreenController.h"

namespace game {

void GameScreen::Show(GameScreen* /*oldGameScreen*/) {}

void GameScreen::Hide() {}

std::shared_ptr<GameScreen> GameScreen::TryGetSkippedGameScreen() {
    return nullptr;
}

void GameScreen::Inject(engine::di::Injector& injector) {
    gameScreenController = injector.Resolve<GameScreenController>();
    cameraController = injector.Resolve<CameraController>();
}

} // namespace game
