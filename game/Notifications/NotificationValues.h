#pragma once

#include "engine/time/DateTime.h"

namespace game {

// A local notification's id and what it shows.
struct LocalNotification {
    const char* Id;
    const char* Title;
    const char* Message;
};

struct NotificationValues {
    static constexpr const char* DailyLoginReminderNotificationId = "DailyLoginReminder";
    static constexpr const char* DailyRewardNotificationId = "DailyRewardReminder";
    static constexpr const char* CaringTimerResetNotificationId = "CaringTimerReset";
    static constexpr const char* DefaultChannelID = "DefaultChannelID";
    static constexpr const char* CollectedChannelPrefix = "Collected_";
    // The stored permission flag: 1 allowed, 0 not; absent until first asked.
    static constexpr const char* IsNotificationsAllowedKey = "IsNotificationsAllowed";

    // The reminders, each due this long after what schedules it.
    static constexpr engine::TimeSpan ReminderDelay{24, 0, 0};
    // Scheduled at every pause and resume.
    static constexpr LocalNotification DailyLoginReminder{DailyLoginReminderNotificationId,
                                                          "We haven't seen you in a while...",
                                                          "Log back in to chat to your friends now"};
    // Scheduled after a daily reward claim that the backend accepted.
    static constexpr LocalNotification DailyRewardReminder{
        DailyRewardNotificationId, "Your rewards are ready to claim! Don't miss out!",
        "Daily rewards are here! Tap to collect them now!"};
};

} // namespace game
