#pragma once

#include "engine/di/Container.h"
#include "engine/time/DateTime.h"
#include "game/Notifications/INotificationsManagerBase.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class FrameLoop;
class IPreferences;
} // namespace engine

namespace game {

// The local notifications of the desktop build. The desktop keeps no notifications for a game that is not
// running, so the channels and the scheduled notifications live here, for this run; the platform id of
// each scheduled notification is stored under its id in the preference store, as on a phone, and
// cancelling goes through the stored id.
//
// Each frame (a ticked service) it shows every notification whose time has come: one log line and
//   [notification] <title>: <message>
// on its output, when one is set. A shown notification is dropped; one with a repeat interval is moved on
// by whole intervals past now.
//
// The permission: the desktop asks the prompt (by default one that grants in the next frame, as a phone's
// dialog answers later). The flag "IsNotificationsAllowed" is written only once an answer is known.
class DesktopNotificationManager final : public INotificationsManagerBase, public engine::di::ITickable {
public:
    // The channels, registered in this order unless "Collected_" + the name holds a value above 0.
    static constexpr const char* ChannelIds[] = {"DefaultChannelID", "DailyLoginReminder",
                                                 "DailyRewardReminder"};

    struct ScheduledNotification {
        int PlatformId = 0;
        std::string Id;
        std::string Title;
        std::string Message;
        std::string ChannelName;
        engine::DateTime FireTime;
        int RepeatIntervalHours = 0;
    };

    // Shows the permission question; `answer` is called once with the player's choice, on the frame-loop
    // thread, at once or later.
    using PermissionPrompt = std::function<void(std::function<void(bool granted)> answer)>;

    DesktopNotificationManager() = default;
    ~DesktopNotificationManager() override;
    DesktopNotificationManager(const DesktopNotificationManager&) = delete;
    DesktopNotificationManager& operator=(const DesktopNotificationManager&) = delete;

    // Registers the channels.
    void Inject(engine::di::Injector& injector);
    // For use without a container: the same as being injected with these.
    void Initialize(engine::IPreferences& preferences, engine::FrameLoop& loop);

    void SetPermissionPrompt(PermissionPrompt prompt) { _prompt = std::move(prompt); }
    // Not owned; it must outlive the manager or be replaced with nullptr first.
    void SetOutput(std::ostream* out) { _out = out; }

    void CancelNotifications(const std::string& channelId) override;
    void ScheduleAndRegisterLocalNotification(const std::string& id, const std::string& title,
                                              const std::string& message, engine::DateTime dateTime,
                                              const std::string& channelName, int repeatInterval) override;
    void CancelScheduledNotification(const std::string& id) override;
    void RequestNotificationPermission() override;

    void Tick() override;

    // Pending notifications, the soonest first.
    std::vector<ScheduledNotification> ScheduledNotifications() const;
    const std::vector<std::string>& RegisteredChannels() const { return _channels; }
    bool IsPermissionGranted() const { return _granted; }

private:
    void RegisterChannels();
    bool IsChannelRegistered(const std::string& channelId) const;
    void Show(const ScheduledNotification& notification);
    void OnPermissionAnswer(bool granted);

    engine::IPreferences* _preferences = nullptr;
    engine::FrameLoop* _loop = nullptr;
    std::ostream* _out = nullptr;
    PermissionPrompt _prompt;
    std::vector<std::string> _channels;
    std::vector<ScheduledNotification> _scheduled;
    int _nextPlatformId = 1;
    bool _granted = false;
    bool _permissionAsked = false;
    // Lets a late permission answer find out that the manager is gone.
    std::shared_ptr<DesktopNotificationManager*> _self = std::make_shared<DesktopNotificationManager*>(this);
};

} // namespace game
