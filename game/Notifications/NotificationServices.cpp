/*
 * Limits the permission request to players with no stored answer, and clears the login reminder on
 * every call.
 */
#include "game/Notifications/NotificationServices.h"

#include "engine/prefs/IPreferences.h"
#include "game/Notifications/INotificationsManagerBase.h"
#include "game/Notifications/NotificationValues.h"

namespace game {

NotificationServices::NotificationServices(INotificationsManagerBase& manager,
                                           engine::IPreferences& preferences)
    : _manager(manager), _preferences(preferences) {}

void NotificationServices::RequestPermission() {
    // Tests that the key exists, not its value, so a stored refusal of 0 also keeps the question
    // from being asked again.
    if (!_preferences.HasKey(NotificationValues::IsNotificationsAllowedKey)) {
        _manager.RequestNotificationPermission();
    }
    _manager.CancelScheduledNotification(NotificationValues::DailyLoginReminderNotificationId);
}

} // namespace game
