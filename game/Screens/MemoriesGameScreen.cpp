/*
 * Reports the opening to analytics, displays the memories UI and handles the back button between
 * Show and Hide. Back goes one level up, to the settings, whose own back button leads to the main
 * menu.
 */
#include "game/Screens/MemoriesGameScreen.h"

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/SettingsGameScreen.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void MemoriesGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    // Resolved once here and used by Show without a check, so injection has to come first.
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void MemoriesGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    _mixpanel->TrackEvent(OrvellsAnalyticsEvent::MemoriesOpened);
    UiControl().DisplayRootUi(UiElementType::Memories);
    TopButtons().BackButtonPressedEvent().Subscribe(this, &MemoriesGameScreen::OnBackButtonPressed);
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
}

void MemoriesGameScreen::Hide() {
    // Without this, a later back press meant for another screen would also navigate from here.
    TopButtons().BackButtonPressedEvent().Unsubscribe(this, &MemoriesGameScreen::OnBackButtonPressed);
}

void MemoriesGameScreen::OnBackButtonPressed(TopButtonsServices* /*sender*/,
                                             const engine::EmptyArgs& /*args*/) {
    gameScreenController->ShowGameScreen<SettingsGameScreen>();
}

} // namespace game
