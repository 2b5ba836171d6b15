/*
 * Supplies only the event to listen to: the base subscribes at the step's start, and as Completes
 * keeps its default, the first raise completes the step.
 */
#pragma once

#include "game/Tutorial/Steps/TutorialEventStepBase.h"
#include "game/UI/MainMenu/ActivitiesServices.h"

#include <memory>

namespace game {

// Completes when any activity starts.
class TutorialStepActivitySelected final
    : public TutorialEventStepBase<ActivitiesServices, std::shared_ptr<const ActivityTemplate>> {
protected:
    ListenedEventType& ListenedEvent(ActivitiesServices& service) override {
        return service.ActivityStartedEvent();
    }
};

} // namespace game
