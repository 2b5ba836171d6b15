#include "game/Screens/AiNpcChatGameScreen.h"

#include "engine/di/Container.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/CameraControl/CameraController.h"
#include "game/Notifications/FirebaseNotificationInitializer.h"
#include "game/Notifications/NotificationServices.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {

template <class T> T& Required(T* service, const char* name) {
    if (!service) {
        throw std::logic_error(std::string("AiNpcChatGameScreen needs `") + name + "`, which is not bound");
    }
    return *service;
}

} // namespace

void AiNpcChatGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _notificationServices = injector.Resolve<NotificationServices>();
    _firebaseNotificationInitializer = injector.Resolve<FirebaseNotificationInitializer>();
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void AiNpcChatGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    Required(uiControlServices, "UiControlServices").DisplayRootUi(UiElementType::Chat);
    Required(cameraController, "CameraController").SwitchActiveCamera(CameraType::NpcChatView);
    _npcSelectionServices->SetOrientation(NpcOrientation::NpcChatView);
    _notificationServices->RequestPermission();
    _firebaseNotificationInitializer->Initialize();
    _mixpanel->TrackEvent(OrvellsAnalyticsEvent::TextChatDisplayed);
    Required(topButtonsServices, "TopButtonsServices")
        .SetButtonsVisibility(TopButtonVisibilityArgs(false, true));
}

void AiNpcChatGameScreen::Hide() {
    _npcSelectionServices->SetOrientation(NpcOrientation::Default);
    Required(cameraController, "CameraController").SwitchActiveCamera(CameraType::Default);
}

} // namespace game
