#pragma once

#include "game/Tutorial/Steps/TutorialEventStepBase.h"
#include "game/Tutorial/TutorialEventsListener.h"

namespace game {

// Completes when all four checklist tasks are done.
class TutorialStepFinishChecklist final
    : public TutorialEventStepBase<TutorialEventsListener, engine::EmptyArgs> {
protected:
    ListenedEventType& ListenedEvent(TutorialEventsListener& service) override {
        return service.PetChecklistFinishedEvent();
    }
};

} // namespace game
