/*
 * Asks the controller for the active screen at each check and compares it with the configured
 * kind; a null active screen or an unknown kind gives false.
 */
#include "game/Tutorial/Steps/TutorialSkipIfGameScreenActive.h"

#include "engine/di/Container.h"
#include "game/Screens/GameScreenController.h"

namespace game {

void TutorialSkipIfGameScreenActive::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

bool TutorialSkipIfGameScreenActive::CanSkipStep() {
    return _gameScreen.Matches(_gameScreenController->ActiveGameScreen());
}

} // namespace game
