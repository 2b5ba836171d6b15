/*
 * Shows the companion choice and decides in Show whether to offer a way back. That decision is
 * kept in _hasBackButton, so that Hide undoes exactly what Show set up. The skip rule works apart
 * from both, from the injected services alone.
 */
#include "game/Screens/NpcSelectGameScreen.h"

#include "engine/di/Container.h"
#include "game/CameraControl/CameraController.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/NpcSelection/NpcSelectView.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"

#include <stdexcept>

namespace game {

void NpcSelectGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    // May be null, unlike the other two services; Show then treats the player as new and offers no
    // back button.
    _unlockedIdsProvider = injector.TryResolve<UnlockedIdsProvider>();
    _gameScreenHelper = injector.Resolve<GameScreenHelper>();
}

void NpcSelectGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::NpcSelect);
    Cameras().SwitchActiveCamera(CameraType::NpcTopHalf);
    // Without the top bar there is nothing to subscribe to, and _hasBackButton keeps its false, so
    // Hide leaves the bar alone too.
    if (!topButtonsServices) {
        return;
    }
    bool isReturningPlayer = false;
    try {
        isReturningPlayer =
            _unlockedIdsProvider && !NpcSelectView::IsNewUser(*_unlockedIdsProvider, *_npcSelectionServices);
    } catch (const std::logic_error&) {
        // The catalogue is still loading: nobody owns a companion yet.
    }
    // For a returning player, _canSkip false gives a back button and _canSkip true gives none; a
    // new player gets none either way.
    _hasBackButton = !_canSkip && isReturningPlayer;
    if (_hasBackButton) {
        TopButtons().BackButtonPressedEvent().Subscribe(this, &NpcSelectGameScreen::OnBackButtonPressed);
    }
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(_hasBackButton, false));
}

void NpcSelectGameScreen::Hide() {
    if (_hasBackButton) {
        TopButtons().BackButtonPressedEvent().Unsubscribe(this, &NpcSelectGameScreen::OnBackButtonPressed);
    }
    // Runs however the screen is left, including by the back button.
    _npcSelectionServices->TryUndoUnconfirmedSelection();
    Cameras().SwitchActiveCamera(CameraType::Default);
}

void NpcSelectGameScreen::OnBackButtonPressed(TopButtonsServices* /*sender*/,
                                              const engine::EmptyArgs& /*args*/) {
    gameScreenController->ShowGameScreen<MainMenuGameScreen>();
}

std::shared_ptr<GameScreen> NpcSelectGameScreen::TryGetSkippedGameScreen() {
    if (_canSkip && _npcSelectionServices->UserHasUnlockedNpcSelected()) {
        // False leaves out the outfit screen, so the result is the chat or the survey.
        return _gameScreenHelper->GetNpcSelectedScreen(false, true);
    }
    return nullptr;
}

} // namespace game
