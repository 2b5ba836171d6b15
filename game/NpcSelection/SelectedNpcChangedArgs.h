#pragma once

#include <string>

namespace game {

// Argument of NpcSelectionUpdatedEvent: the companion now selected.
struct SelectedNpcChangedArgs {
    std::string NewNpcId;
};

} // namespace game
