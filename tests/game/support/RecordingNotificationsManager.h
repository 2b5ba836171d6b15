#pragma once

#include "game/Notifications/INotificationsManagerBase.h"

#include <string>
#include <vector>

namespace testsupport {

// Records every call to the notification manager as one line of text, in order:
//   "schedule <id> \"<title>\" \"<message>\" at <ISO time> on <channel> every <hours>"
//   "cancel <id>", "cancel channel <id>", "permission".
class RecordingNotificationsManager : public game::INotificationsManagerBase {
public:
    std::vector<std::string> Calls;

    void CancelNotifications(const std::string& channelId) override {
        Calls.push_back("cancel channel " + channelId);
    }
    void ScheduleAndRegisterLocalNotification(const std::string& id, const std::string& title,
                                              const std::string& message, engine::DateTime dateTime,
                                              const std::string& channelName, int repeatInterval) override {
        Calls.push_back("schedule " + id + " \"" + title + "\" \"" + message + "\" at " +
                        dateTime.ToIso8601() + " on " + channelName + " every " +
                        std::to_string(repeatInterval));
    }
    void CancelScheduledNotification(const std::string& id) override { Calls.push_back("cancel " + id); }
    void RequestNotificationPermission() override { Calls.push_back("permission"); }
};

} // namespace testsupport
