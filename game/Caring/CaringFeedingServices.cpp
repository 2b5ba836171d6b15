/*
 * Holds the food pick and spends it. A feed passes the rate limit and the local deduction before
 * the care action starts, then clears the pick, which tells listeners through the switch event.
 */
#include "game/Caring/CaringFeedingServices.h"

namespace game {

CaringFeedingServices::CaringFeedingServices(CaringProvider& caringProvider,
                                             InventoryProvider& inventoryProvider,
                                             TutorialEventsListener& tutorialEventsListener)
    : _caringProvider(caringProvider), _inventoryProvider(inventoryProvider),
      _tutorialEventsListener(tutorialEventsListener) {}

void CaringFeedingServices::SetSelectedItemId(const std::string& id) {
    _selectedItemId = id;
    _selectedItemSwitchedEvent.Raise(this);
}

bool CaringFeedingServices::HasValidSelectedItemId() const {
    // Covers both empty states: nothing picked yet, and a cleared pick.
    if (!_selectedItemId || _selectedItemId->empty()) {
        return false;
    }
    const auto itemTemplate = _inventoryProvider.GetItemTemplate(*_selectedItemId);
    return itemTemplate && itemTemplate->ItemType == ItemType::Food;
}

bool CaringFeedingServices::TryFeedSelectedItem() {
    // Checked before the deduction, since TryUpdateNpcCheckList drops an action during the rate
    // limit and the item would be spent for nothing.
    if (_caringProvider.RateLimitActive()) {
        return false;
    }
    // A copy, because clearing the pick below overwrites the member.
    const std::string itemId = _selectedItemId.value_or(std::string());
    if (!_inventoryProvider.TryDeductInventoryItemLocal(itemId, 1)) {
        return false;
    }
    _caringProvider.TryUpdateNpcCheckList(NpcCheckListArgs(NpcChecklistAction::Feed, itemId)).Forget();
    ClearSelectedItem();
    _tutorialEventsListener.OnPetFed();
    return true;
}

} // namespace game
