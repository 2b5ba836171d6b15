#pragma once

#include "engine/events/Event.h"

namespace game {

// Whether the caring screen's food list is open.
class CaringViewServices {
public:
    bool IsFoodInventoryVisible() const { return _isFoodInventoryVisible; }
    // Nothing when unchanged; otherwise stores it and raises FoodInventoryVisibilityUpdatedEvent.
    void TrySetFoodInventoryVisibility(bool visible);

    // Argument: the new value.
    engine::Event<bool, CaringViewServices>& FoodInventoryVisibilityUpdatedEvent() {
        return _foodInventoryVisibilityUpdatedEvent;
    }

private:
    bool _isFoodInventoryVisible = false;
    engine::Event<bool, CaringViewServices> _foodInventoryVisibilityUpdatedEvent;
};

} // namespace game
