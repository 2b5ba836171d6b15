#pragma once

#include "game/Caring/CaringViewServices.h"
#include "game/Tutorial/Steps/TutorialEventStepBase.h"

namespace game {

// Completes at once when the food inventory's visibility already equals _checkOpened; else when the food
// inventory becomes visible.
class TutorialStepFridgeOpened final : public TutorialEventStepBase<CaringViewServices, bool> {
public:
    bool _checkOpened = true;

protected:
    ListenedEventType& ListenedEvent(CaringViewServices& service) override {
        return service.FoodInventoryVisibilityUpdatedEvent();
    }
    bool Completes(const bool& visible) override { return visible; }
    bool AlreadyReached() override { return Service().IsFoodInventoryVisible() == _checkOpened; }
};

} // namespace game
