/*
 * Reports the opening to analytics, displays the inventory UI and listens for the back button
 * while shown. Inject must run before Show, which uses the analytics service, and Hide ends the
 * subscription that Show began.
 */
#include "game/Screens/InventoryGameScreen.h"

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void InventoryGameScreen::Inject(engine::di::Injector& injector) {
    // The base class gets its injection first, before this screen adds its own service.
    GameScreen::Inject(injector);
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void InventoryGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    _mixpanel->TrackEvent(OrvellsAnalyticsEvent::InventoryOpened);
    UiControl().DisplayRootUi(UiElementType::Inventory);
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
    TopButtons().BackButtonPressedEvent().Subscribe(this, &InventoryGameScreen::OnBackButtonPressed);
}

void InventoryGameScreen::Hide() {
    // Must name the same object and handler as the subscription in Show, or back presses would
    // still reach this hidden screen.
    TopButtons().BackButtonPressedEvent().Unsubscribe(this, &InventoryGameScreen::OnBackButtonPressed);
}

void InventoryGameScreen::OnBackButtonPressed(TopButtonsServices* /*sender*/,
                                              const engine::EmptyArgs& /*args*/) {
    gameScreenController->ShowGameScreen<MainMenuGameScreen>();
}

} // namespace game
