/*
 * Turns a completed care checklist into one local notification, due 24 hours later. OnInjected
 * makes the subscription; from then on each completed checklist builds its text here and passes
 * through NotificationExtensions, which drops it unless the stored permission flag is 1.
 */
#include "game/Notifications/CaringTimerResetNotificationController.h"

#include "engine/loop/FrameLoop.h"
#include "game/Caring/CaringProvider.h"
#include "game/Notifications/NotificationExtensions.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"

namespace game {

void CaringTimerResetNotificationController::OnInjected() {
    _checklistCompleted = _caringProvider.ChecklistCompletedEvent().Subscribe(
        [this](CaringProvider*, const NpcChecklist& checklist) { OnChecklistCompleted(checklist); });
}

std::string CaringTimerResetNotificationController::GetTitle(const std::string& npcName) {
    return npcName + " is ready for some love and care! Come say hi!";
}

std::string CaringTimerResetNotificationController::GetDescription() {
    return "Time to feed, pet, and play with your friend!";
}

// The checklist is not read: the name comes from the companion selected when the event arrives, or
// from DefaultNpcName when no definition is found.
void CaringTimerResetNotificationController::OnChecklistCompleted(const NpcChecklist& /*checklist*/) {
    const auto definition =
        _npcScriptableObjectProvider.GetNpcScriptableObject(_caringProvider.SelectedNpcId());
    // LocalNotification holds bare char pointers, so both strings must stay alive in locals until
    // the call returns.
    const std::string title = GetTitle(definition ? definition->NpcName : std::string(DefaultNpcName));
    const std::string description = GetDescription();
    NotificationExtensions::ScheduleIfEnabled(
        _manager, _preferences,
        LocalNotification{NotificationValues::CaringTimerResetNotificationId, title.c_str(),
                          description.c_str()},
        engine::FrameLoop::Current().Time().UtcNow() + NotificationValues::ReminderDelay);
}

} // namespace game
