#include "game/Screens/GameScreen.h"

#include "engine/di/Container.h"
#include "game/CameraControl/CameraController.h"
#include "game/Screens/GameScreenController.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void GameScreen::Show(GameScreen* /*oldGameScreen*/) {}

void GameScreen::Hide() {}

std::shared_ptr<GameScreen> GameScreen::TryGetSkippedGameScreen() {
    return nullptr;
}

void GameScreen::Inject(engine::di::Injector& injector) {
    gameScreenController = injector.Resolve<GameScreenController>();
    uiControlServices = injector.TryResolve<UiControlServices>();
    topButtonsServices = injector.TryResolve<TopButtonsServices>();
    cameraController = injector.TryResolve<CameraController>();
}

} // namespace game
