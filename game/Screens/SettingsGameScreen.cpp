/*
 * Reports the opening to analytics, displays the settings UI and takes back presses until hidden.
 * Show relies on services obtained in Inject, and Hide releases the one subscription made in Show.
 */
#include "game/Screens/SettingsGameScreen.h"

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void SettingsGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void SettingsGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    _mixpanel->TrackEvent(OrvellsAnalyticsEvent::SettingsOpened);
    UiControl().DisplayRootUi(UiElementType::Settings);
    TopButtons().BackButtonPressedEvent().Subscribe(this, &SettingsGameScreen::OnBackButtonPressed);
    // The first flag makes the back button visible; the handler subscribed above answers it.
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
}

void SettingsGameScreen::Hide() {
    TopButtons().BackButtonPressedEvent().Unsubscribe(this, &SettingsGameScreen::OnBackButtonPressed);
}

void SettingsGameScreen::OnBackButtonPressed(TopButtonsServices* /*sender*/,
                                             const engine::EmptyArgs& /*args*/) {
    // Navigating hides this screen, so its handler is unsubscribed while the press is still being
    // handled.
    gameScreenController->ShowGameScreen<MainMenuGameScreen>();
}

} // namespace game
