/*
 * Opens the main menu with its own camera and back button, after reporting it to analytics. Show
 * and Hide are a pair: what Show subscribes and switches, Hide unsubscribes and sets back to the
 * default camera.
 */
#include "game/Screens/MainMenuGameScreen.h"

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/CameraControl/CameraController.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/Helpers/GameScreenKinds.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void MainMenuGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void MainMenuGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    _mixpanel->TrackEvent(OrvellsAnalyticsEvent::MainMenuOpened);
    UiControl().DisplayRootUi(UiElementType::MainMenu);
    Cameras().SwitchActiveCamera(CameraType::NpcTopHalf);
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
    TopButtons().BackButtonPressedEvent().Subscribe(this, &MainMenuGameScreen::OnBackButtonPressed);
}

void MainMenuGameScreen::Hide() {
    // The controller hides the old screen before showing the new one, so a camera chosen in the
    // next Show is not overwritten by this reset.
    Cameras().SwitchActiveCamera(CameraType::Default);
    TopButtons().BackButtonPressedEvent().Unsubscribe(this, &MainMenuGameScreen::OnBackButtonPressed);
}

void MainMenuGameScreen::OnBackButtonPressed(TopButtonsServices* /*sender*/,
                                             const engine::EmptyArgs& /*args*/) {
    gameScreenController->ShowGameScreen(GameScreenKinds::Game().AiNpcChat());
}

} // namespace game
