#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class FirebaseNotificationInitializer;
class IMixpanelImplementation;
class NotificationServices;
class NpcSelectionServices;

// The chat with the selected companion (root view Chat, the chat camera, the companion turned to the
// chat). Each show also asks for the notification permission the first time, cancels the pending login
// reminder and sets up the push handlers once. The top bar shows the menu button only.
class AiNpcChatGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

private:
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NotificationServices* _notificationServices = nullptr;
    FirebaseNotificationInitializer* _firebaseNotificationInitializer = nullptr;
    IMixpanelImplementation* _mixpanel = nullptr;
};

} // namespace game
