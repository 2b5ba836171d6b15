#pragma once

namespace game {

struct NotificationValues {
    static constexpr const char* DailyLoginReminderNotificationId = "DailyLoginReminder";
    static constexpr const char* DailyRewardNotificationId = "DailyRewardReminder";
    static constexpr const char* CaringTimerResetNotificationId = "CaringTimerReset";
    static constexpr const char* DefaultChannelID = "DefaultChannelID";
    static constexpr const char* CollectedChannelPrefix = "Collected_";
    // The stored permission flag: 1 allowed, 0 not; absent until first asked.
    static constexpr const char* IsNotificationsAllowedKey = "IsNotificationsAllowed";
};

} // namespace game
