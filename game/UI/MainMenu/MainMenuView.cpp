/*
 * Turns button presses into screen changes through the controller that Inject stores, so Inject
 * has to run before either handler.
 */
#include "game/UI/MainMenu/MainMenuView.h"

#include "engine/di/Container.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/NpcSelectGameScreen.h"

namespace game {

void MainMenuView::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void MainMenuView::PetsOutfitsButtonPressed() {
    _gameScreenController->ShowGameScreen<NpcSelectGameScreen>(false);
}

void MainMenuView::DecorationButtonPressed() {
    // The screen is made from its kind string, so no screen class has to be included for it.
    _gameScreenController->ShowGameScreen(GameScreenFactory::CreateOrUnavailable(DecorationEditKind));
}

} // namespace game
