/*
 * Stores the flag before raising the event, so a handler that reads it back already sees the new
 * value.
 */
#include "game/Caring/CaringViewServices.h"

namespace game {

void CaringViewServices::TrySetFoodInventoryVisibility(bool visible) {
    if (visible == _isFoodInventoryVisible) {
        return;
    }
    _isFoodInventoryVisible = visible;
    _foodInventoryVisibilityUpdatedEvent.Raise(this, visible);
}

} // namespace game
