#pragma once

#include "game/Notifications/INotificationsManagerBase.h"

namespace game {

// The notifications of a platform without local notifications (desktop builds): every operation does
// nothing.
class NotificationsPlatformEmpty final : public INotificationsManagerBase {
public:
    void CancelNotifications(const std::string& channelId) override;
    void ScheduleAndRegisterLocalNotification(const std::string& id, const std::string& title,
                                              const std::string& message, engine::DateTime dateTime,
                                              const std::string& channelName, int repeatInterval) override;
    void CancelScheduledNotification(const std::string& id) override;
    void RequestNotificationPermission() override;
};

} // namespace game
