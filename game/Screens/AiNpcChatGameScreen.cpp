/*
 * Enters and leaves the companion chat. Show sets the view, camera and companion orientation, then
 * handles notifications and analytics, and sets the top bar last. Hide reverts just the
 * orientation and the camera; the root view and the top bar stay until another screen sets them.
 */
#include "game/Screens/AiNpcChatGameScreen.h"

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/CameraControl/CameraController.h"
#include "game/Notifications/FirebaseNotificationInitializer.h"
#include "game/Notifications/NotificationServices.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void AiNpcChatGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _notificationServices = injector.Resolve<NotificationServices>();
    _firebaseNotificationInitializer = injector.Resolve<FirebaseNotificationInitializer>();
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void AiNpcChatGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::Chat);
    Cameras().SwitchActiveCamera(CameraType::NpcChatView);
    _npcSelectionServices->SetOrientation(NpcOrientation::NpcChatView);
    _notificationServices->RequestPermission();
    _firebaseNotificationInitializer->Initialize();
    _mixpanel->TrackEvent(OrvellsAnalyticsEvent::TextChatDisplayed);
    // The first flag is the back button, which the activities screen turns on instead; the second
    // is the menu button.
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(false, true));
}

void AiNpcChatGameScreen::Hide() {
    _npcSelectionServices->SetOrientation(NpcOrientation::Default);
    // The controller hides the old screen before it shows the next, so a camera chosen in the next
    // Show wins over this reset. That is why the activities screen selects the chat camera again.
    Cameras().SwitchActiveCamera(CameraType::Default);
}

} // namespace game
