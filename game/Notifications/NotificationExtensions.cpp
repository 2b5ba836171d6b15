/*
 * Puts the stored permission flag in front of the notification manager, so that callers need not
 * test it themselves.
 */
#include "game/Notifications/NotificationExtensions.h"

#include "engine/prefs/IPreferences.h"
#include "game/Notifications/INotificationsManagerBase.h"

namespace game {

bool NotificationExtensions::IsNotificationsEnabled(const engine::IPreferences& preferences) {
    // A missing key means the player has not answered yet, and it counts as disabled just as a
    // stored 0 does.
    return preferences.HasKey(NotificationValues::IsNotificationsAllowedKey) &&
           preferences.GetInt(NotificationValues::IsNotificationsAllowedKey, 0) == 1;
}

bool NotificationExtensions::ScheduleIfEnabled(INotificationsManagerBase& manager,
                                               const engine::IPreferences& preferences,
                                               const LocalNotification& notification,
                                               engine::DateTime fireTime) {
    if (!IsNotificationsEnabled(preferences)) {
        return false;
    }
    // The last argument, 0, asks for a single showing. True means the request was handed over; the
    // manager reports no result.
    manager.ScheduleAndRegisterLocalNotification(notification.Id, notification.Title, notification.Message,
                                                 fireTime, NotificationValues::DefaultChannelID, 0);
    return true;
}

} // namespace game
