/*
 * Shows the caring view with the back button visible, and on leaving resets what the player picked
 * and the scenery.
 */
#include "game/Screens/CaringGameScreen.h"

#include "engine/di/Container.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"

namespace game {

void CaringGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _caringFeedingServices = injector.Resolve<CaringFeedingServices>();
    _sceneryLoader = injector.Resolve<SceneryLoader>();
}

void CaringGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::Caring);
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
}

void CaringGameScreen::Hide() {
    _caringFeedingServices->ClearSelectedItem();
    // Hide cannot wait for the load, so the task is let go and the next screen may show before the
    // default scenery is in place.
    _sceneryLoader->LoadScenery(SceneryType::Default).Forget();
}

} // namespace game
