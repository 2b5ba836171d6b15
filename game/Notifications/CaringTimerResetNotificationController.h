#pragma once

#include "engine/events/Event.h"
#include "game/NpcInfo/Checklist/NpcChecklist.h"

#include <string>

namespace engine {
class IPreferences;
}

namespace game {

class CaringProvider;
class INotificationsManagerBase;
class NpcScriptableObjectProvider;

// The care reminder: a day after the care checklist is completed, while notifications are enabled. The
// composition root does not make one, so this reminder is never scheduled.
class CaringTimerResetNotificationController {
public:
    static constexpr const char* DefaultNpcName = "Your friend";

    CaringTimerResetNotificationController(INotificationsManagerBase& manager, CaringProvider& caringProvider,
                                           NpcScriptableObjectProvider& npcScriptableObjectProvider,
                                           engine::IPreferences& preferences)
        : _manager(manager), _caringProvider(caringProvider),
          _npcScriptableObjectProvider(npcScriptableObjectProvider), _preferences(preferences) {}
    CaringTimerResetNotificationController(const CaringTimerResetNotificationController&) = delete;
    CaringTimerResetNotificationController& operator=(const CaringTimerResetNotificationController&) = delete;

    // Subscribes to the completed checklists.
    void OnInjected();

    static std::string GetTitle(const std::string& npcName);
    static std::string GetDescription();

private:
    void OnChecklistCompleted(const NpcChecklist& checklist);

    INotificationsManagerBase& _manager;
    CaringProvider& _caringProvider;
    NpcScriptableObjectProvider& _npcScriptableObjectProvider;
    engine::IPreferences& _preferences;
    engine::Event<NpcChecklist, CaringProvider>::ScopedConnection _checklistCompleted;
};

} // namespace game
