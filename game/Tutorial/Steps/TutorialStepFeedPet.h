#pragma once

#include "game/Tutorial/Steps/TutorialEventStepBase.h"
#include "game/Tutorial/TutorialEventsListener.h"

namespace game {

// Completes when the selected food has been fed.
class TutorialStepFeedPet final : public TutorialEventStepBase<TutorialEventsListener, engine::EmptyArgs> {
protected:
    ListenedEventType& ListenedEvent(TutorialEventsListener& service) override {
        return service.PetFedEvent();
    }
};

} // namespace game
