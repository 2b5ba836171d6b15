#pragma once

#include "engine/time/DateTime.h"
#include "game/Notifications/NotificationValues.h"

namespace engine {
class IPreferences;
}

namespace game {

class INotificationsManagerBase;

struct NotificationExtensions {
    // True when the stored flag "IsNotificationsAllowed" exists and holds 1.
    static bool IsNotificationsEnabled(const engine::IPreferences& preferences);

    // While notifications are enabled, schedules `notification` once (no repetition) at `fireTime` (UTC) on
    // the channel "DefaultChannelID", replacing the one scheduled under its id; otherwise does nothing.
    // Says whether it scheduled. A daily reward claim, for example:
    //   ScheduleIfEnabled(manager, preferences, NotificationValues::DailyRewardReminder,
    //                     utcNow + NotificationValues::ReminderDelay);
    static bool ScheduleIfEnabled(INotificationsManagerBase& manager, const engine::IPreferences& preferences,
                                  const LocalNotification& notification, engine::DateTime fireTime);
};

} // namespace game
