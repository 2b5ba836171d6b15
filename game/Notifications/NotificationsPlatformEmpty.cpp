/*
 * Fulfils the notification interface with empty bodies, so callers need no platform check; nothing
 * is stored either, so a permission request leaves the flag as it was.
 */
#include "game/Notifications/NotificationsPlatformEmpty.h"

namespace game {

void NotificationsPlatformEmpty::CancelNotifications(const std::string& /*channelId*/) {}

void NotificationsPlatformEmpty::ScheduleAndRegisterLocalNotification(
    const std::string& /*id*/, const std::string& /*title*/, const std::string& /*message*/,
    engine::DateTime /*dateTime*/, const std::string& /*channelName*/, int /*repeatInterval*/) {}

void NotificationsPlatformEmpty::CancelScheduledNotification(const std::string& /*id*/) {}

void NotificationsPlatformEmpty::RequestNotificationPermission() {}

} // namespace game
