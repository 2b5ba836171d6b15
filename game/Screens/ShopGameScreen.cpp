/*
 * Puts the shop on screen with the page arguments fixed at construction, moves the camera to the
 * preview and back, and reports each opening to analytics. Inject has to run before Show, which
 * calls through the pointer resolved there.
 */
#include "game/Screens/ShopGameScreen.h"

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/CameraControl/CameraController.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

#include <utility>

namespace game {

ShopGameScreen::ShopGameScreen() : _uiObjectViewArgs(UiElementType::Shop, std::string(DefaultShopPage)) {}

ShopGameScreen::ShopGameScreen(UiObjectViewArgs uiObjectViewArgs)
    : _uiObjectViewArgs(std::move(uiObjectViewArgs)) {}

void ShopGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void ShopGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    _mixpanel->TrackEvent(OrvellsAnalyticsEvent::ShopOpened);
    UiControl().DisplayRootUi(_uiObjectViewArgs);
    Cameras().SwitchActiveCamera(CameraType::NpcCustomizationPreview);
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
}

void ShopGameScreen::Hide() {
    // Reverts only the camera; the root view and the top buttons stay as Show left them until
    // something else sets them.
    Cameras().SwitchActiveCamera(CameraType::Default);
}

} // namespace game
