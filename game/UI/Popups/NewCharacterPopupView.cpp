/*
 * Handles the overlay's two buttons: both hide it without a transition, and one then changes the
 * screen. Inject has to supply both services before a button is pressed.
 */
#include "game/UI/Popups/NewCharacterPopupView.h"

#include "engine/di/Container.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/NpcSelectGameScreen.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void NewCharacterPopupView::Inject(engine::di::Injector& injector) {
    _uiControlServices = injector.Resolve<UiControlServices>();
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void NewCharacterPopupView::UnlockPressed() {
    // The overlay is hidden separately, before the screen change, so it is not left to the new
    // screen to remove it.
    _uiControlServices->HideUiOverlayObjectView(UiOverlayElementType::NewCharacter, UiTransitionType::None);
    _gameScreenController->ShowGameScreen<NpcSelectGameScreen>(false);
}

void NewCharacterPopupView::LaterPressed() {
    _uiControlServices->HideUiOverlayObjectView(UiOverlayElementType::NewCharacter, UiTransitionType::None);
}

} // namespace game
