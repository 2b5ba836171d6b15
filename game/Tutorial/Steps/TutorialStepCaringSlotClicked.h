#pragma once

#include "game/Tutorial/Steps/TutorialEventStepBase.h"
#include "game/Tutorial/TutorialEventsListener.h"

namespace game {

// Completes when a caring slot of this action is tapped.
class TutorialStepCaringSlotClicked final
    : public TutorialEventStepBase<TutorialEventsListener, NpcChecklistAction> {
public:
    NpcChecklistAction _npcChecklistAction = NpcChecklistAction::Feed;

protected:
    ListenedEventType& ListenedEvent(TutorialEventsListener& service) override {
        return service.CaringSlotClickedEvent();
    }
    bool Completes(const NpcChecklistAction& action) override { return action == _npcChecklistAction; }
};

} // namespace game
