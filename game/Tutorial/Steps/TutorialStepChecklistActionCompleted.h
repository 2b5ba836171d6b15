#pragma once

#include "game/Caring/CaringProvider.h"
#include "game/Tutorial/Steps/TutorialEventStepBase.h"

namespace game {

// Completes at once when the current checklist's task for the action is already done; else when a
// checklist action of this kind completes and its task is done (another action's task does not count).
class TutorialStepChecklistActionCompleted final
    : public TutorialEventStepBase<CaringProvider, NpcChecklistAction> {
public:
    NpcChecklistAction _npcChecklistAction = NpcChecklistAction::Feed;

protected:
    ListenedEventType& ListenedEvent(CaringProvider& service) override {
        return service.ChecklistActionCompletedEvent();
    }
    bool Completes(const NpcChecklistAction& action) override {
        return action == _npcChecklistAction && Service().IsConditionSatisfied(action);
    }
    bool AlreadyReached() override { return Service().IsConditionSatisfied(_npcChecklistAction); }
};

} // namespace game
