/*
 * Writes the description into the label, or does nothing without one.
 */
#include "game/UI/Memories/MemoriesSlot.h"

namespace game {

void MemoriesSlot::Intialize(const std::string& description) {
    if (engine::ui::Label* text = _descriptionText.Get()) {
        text->SetText(description);
    }
}

} // namespace game
