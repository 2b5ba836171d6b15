#pragma once

#include "engine/scene/Component.h"

namespace engine {
class IPreferences;
}

namespace game {

class INotificationsManagerBase;

// Reminds a player who has not come back: each pause and each resume schedules the login reminder for
// 24 hours later, while notifications are enabled. Injection cancels the pending one.
class InactivityNotificationController : public engine::scene::Component {
public:
    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnApplicationPause(bool paused) override;

private:
    INotificationsManagerBase* _manager = nullptr;
    engine::IPreferences* _preferences = nullptr;
};

} // namespace game
