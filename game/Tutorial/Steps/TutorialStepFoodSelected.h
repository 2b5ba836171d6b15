#pragma once

#include "game/Caring/CaringFeedingServices.h"
#include "game/Tutorial/Steps/TutorialEventStepBase.h"

namespace game {

// Completes at once when a valid food is already selected; else when the selection changes to a valid one.
class TutorialStepFoodSelected final
    : public TutorialEventStepBase<CaringFeedingServices, engine::EmptyArgs> {
protected:
    ListenedEventType& ListenedEvent(CaringFeedingServices& service) override {
        return service.SelectedItemSwitchedEvent();
    }
    bool Completes(const engine::EmptyArgs&) override { return Service().HasValidSelectedItemId(); }
    bool AlreadyReached() override { return Service().HasValidSelectedItemId(); }
};

} // namespace game
