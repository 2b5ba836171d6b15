/*
 * Forwards each reported moment to its matching event, with the action or category as payload
 * where there is one. The listener keeps no record of past calls and does not filter repeats.
 */
#include "game/Tutorial/TutorialEventsListener.h"

namespace game {

void TutorialEventsListener::OnCaringSlotClicked(NpcChecklistAction action) {
    _caringSlotClickedEvent.Raise(this, action);
}

void TutorialEventsListener::OnShopCategorySwitched(const std::string& category) {
    _shopCategorySwitchedEvent.Raise(this, category);
}

void TutorialEventsListener::OnDetailedShopViewOpened() {
    _detailedShopViewOpenedEvent.Raise(this, engine::EmptyArgs{});
}

void TutorialEventsListener::OnPetFed() {
    _petFedEvent.Raise(this, engine::EmptyArgs{});
}

void TutorialEventsListener::OnPetChecklistFinished() {
    _petChecklistFinishedEvent.Raise(this, engine::EmptyArgs{});
}

} // namespace game
