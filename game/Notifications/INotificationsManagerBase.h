#pragma once

#include "engine/time/DateTime.h"

#include <string>

namespace game {

// Local notifications of the platform. The composition root binds the implementation of the platform it
// runs on.
class INotificationsManagerBase {
public:
    virtual ~INotificationsManagerBase() = default;

    // Deletes a channel and remembers it as deleted.
    virtual void CancelNotifications(const std::string& channelId) = 0;
    // Schedules one notification under `id`, replacing the one scheduled under the same id. `dateTime` is
    // the fire time (UTC); `repeatInterval` is in hours, 0 or less for a single notification.
    virtual void ScheduleAndRegisterLocalNotification(const std::string& id, const std::string& title,
                                                      const std::string& message, engine::DateTime dateTime,
                                                      const std::string& channelName, int repeatInterval) = 0;
    // Cancels the notification scheduled under `id`.
    virtual void CancelScheduledNotification(const std::string& id) = 0;
    // Asks for the right to post notifications and stores the answer.
    virtual void RequestNotificationPermission() = 0;
};

} // namespace game
