/*
 * Shows the live-talk view, reports the display to analytics and selects the Default camera both
 * on entry and on exit.
 */
#include "game/Screens/AiLiveTalkGameScreen.h"

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/CameraControl/CameraController.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void AiLiveTalkGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void AiLiveTalkGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::LiveTalk);
    _mixpanel->TrackEvent(OrvellsAnalyticsEvent::VoiceChatDisplayed);
    // Set here too, so the view does not depend on the camera the previous screen left behind.
    Cameras().SwitchActiveCamera(CameraType::Default);
}

void AiLiveTalkGameScreen::Hide() {
    Cameras().SwitchActiveCamera(CameraType::Default);
}

} // namespace game
