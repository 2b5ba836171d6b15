/*
 * Keeps one login reminder moving ahead of the player's last pause or resume, and cancels it when
 * the game starts again. Inject must run first, as the other methods use the services it resolves.
 */
#include "game/Notifications/InactivityNotificationController.h"

#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/IPreferences.h"
#include "game/Notifications/INotificationsManagerBase.h"
#include "game/Notifications/NotificationExtensions.h"

namespace game {

void InactivityNotificationController::Inject(engine::di::Injector& injector) {
    _manager = injector.Resolve<INotificationsManagerBase>();
    _preferences = injector.Resolve<engine::IPreferences>();
}

void InactivityNotificationController::OnInjected() {
    _manager->CancelScheduledNotification(NotificationValues::DailyLoginReminderNotificationId);
}

// The fixed id makes each call replace the last: a pause at 09:00 and a resume at 09:30 leave one
// reminder, due at 09:30 the next day.
void InactivityNotificationController::OnApplicationPause(bool /*paused*/) {
    NotificationExtensions::ScheduleIfEnabled(
        *_manager, *_preferences, NotificationValues::DailyLoginReminder,
        engine::FrameLoop::Current().Time().UtcNow() + NotificationValues::ReminderDelay);
}

} // namespace game
