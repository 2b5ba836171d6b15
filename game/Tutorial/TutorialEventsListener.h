#pragma once

#include "engine/events/Event.h"
#include "game/NpcInfo/Checklist/NpcChecklistAction.h"

#include <string>

namespace game {

// The relay through which screens and services report the moments that tutorial steps wait for. Each
// operation raises its event at once, with the listener as sender.
class TutorialEventsListener {
public:
    template <class TArgs> using ListenerEvent = engine::Event<TArgs, TutorialEventsListener>;

    // A caring slot was tapped.
    void OnCaringSlotClicked(NpcChecklistAction action);
    // An item list switched to another category.
    void OnShopCategorySwitched(const std::string& category);
    // The detailed shop view shows an item (also again when it refreshes it).
    void OnDetailedShopViewOpened();
    // The feeding service has fed the selected food.
    void OnPetFed();
    // The caring provider sees all four checklist tasks done.
    void OnPetChecklistFinished();

    ListenerEvent<NpcChecklistAction>& CaringSlotClickedEvent() { return _caringSlotClickedEvent; }
    ListenerEvent<std::string>& ShopCategorySwitchedEvent() { return _shopCategorySwitchedEvent; }
    ListenerEvent<engine::EmptyArgs>& DetailedShopViewOpenedEvent() { return _detailedShopViewOpenedEvent; }
    ListenerEvent<engine::EmptyArgs>& PetFedEvent() { return _petFedEvent; }
    ListenerEvent<engine::EmptyArgs>& PetChecklistFinishedEvent() { return _petChecklistFinishedEvent; }

private:
    ListenerEvent<NpcChecklistAction> _caringSlotClickedEvent;
    ListenerEvent<std::string> _shopCategorySwitchedEvent;
    ListenerEvent<engine::EmptyArgs> _detailedShopViewOpenedEvent;
    ListenerEvent<engine::EmptyArgs> _petFedEvent;
    ListenerEvent<engine::EmptyArgs> _petChecklistFinishedEvent;
};

} // namespace game
