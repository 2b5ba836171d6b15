#pragma once

#include "game/Tutorial/Steps/TutorialEventStepBase.h"
#include "game/Tutorial/TutorialEventsListener.h"

namespace game {

// Completes when the detailed shop view shows an item.
class TutorialStepDetailedShopViewOpened final
    : public TutorialEventStepBase<TutorialEventsListener, engine::EmptyArgs> {
protected:
    ListenedEventType& ListenedEvent(TutorialEventsListener& service) override {
        return service.DetailedShopViewOpenedEvent();
    }
};

} // namespace game
