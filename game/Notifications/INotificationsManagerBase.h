#pragma once

#include "engine/time/DateTime.h"

#include <string>

namespace game {

// Local notifications of the running platform.
class INotificationsManagerBase {
public:
    virtual ~INotificationsManagerBase() = default;

    // Deletes a channel and remembers it as deleted.
    virtual void CancelNotifications(const std::string& channelId) = 0;
    // Schedules one notification under an id, replacing the one scheduled under the same id. A repeat
    // interval of 0 hours or less fires once.
    virtual void ScheduleAndRegisterLocalNotification(const std::string& id, const std::string& title,
                                                      const std::string& message, engine::DateTime dateTime,
                                                      const std::string& channelName, int repeatInterval) = 0;
    virtual void CancelScheduledNotification(const std::string& id) = 0;
    // Asks for the right to post notifications and stores the answer.
    virtual void RequestNotificationPermission() = 0;
};

} // namespace game
