#pragma once

namespace engine {
class IPreferences;
}

namespace game {

class INotificationsManagerBase;

// The chat screen's part in local notifications.
class NotificationServices {
public:
    NotificationServices(INotificationsManagerBase& manager, engine::IPreferences& preferences);

    // Asks for the permission the first time (while the stored flag is absent), and always cancels the
    // pending login reminder.
    void RequestPermission();

private:
    INotificationsManagerBase& _manager;
    engine::IPreferences& _preferences;
};

} // namespace game
