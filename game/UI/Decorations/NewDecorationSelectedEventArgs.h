#pragma once

namespace game {

// A pick in the decoration editor: whether changes are pending after it.
struct NewDecorationSelectedEventArgs {
    bool IsNewDeco = false;
};

} // namespace game
