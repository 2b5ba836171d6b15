#pragma once

#include "engine/events/Event.h"
#include "game/Caring/CaringProvider.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Tutorial/TutorialEventsListener.h"

#include <optional>
#include <string>

namespace game {

// The food item picked for feeding, and the feed itself.
class CaringFeedingServices {
public:
    CaringFeedingServices(CaringProvider& caringProvider, InventoryProvider& inventoryProvider,
                          TutorialEventsListener& tutorialEventsListener);

    // Null at start, "" after a clear.
    const std::optional<std::string>& SelectedItemId() const { return _selectedItemId; }
    // Raises SelectedItemSwitchedEvent, also when the id is unchanged.
    void SetSelectedItemId(const std::string& id);
    void ClearSelectedItem() { SetSelectedItemId(std::string()); }
    // The id names a food item template.
    bool HasValidSelectedItemId() const;
    // False while a care action is in flight or when the item cannot be deducted. Otherwise deducts one
    // locally (kept whatever the backend answers), starts the feed, clears the pick and answers true.
    bool TryFeedSelectedItem();

    engine::Event<engine::EmptyArgs, CaringFeedingServices>& SelectedItemSwitchedEvent() {
        return _selectedItemSwitchedEvent;
    }

private:
    CaringProvider& _caringProvider;
    InventoryProvider& _inventoryProvider;
    TutorialEventsListener& _tutorialEventsListener;
    std::optional<std::string> _selectedItemId;
    engine::Event<engine::EmptyArgs, CaringFeedingServices> _selectedItemSwitchedEvent;
};

} // namespace game
