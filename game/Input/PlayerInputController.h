#pragma once

#include "game/Input/DefaultInputMapping.h"

namespace game {

// The one shared input mapping.
class PlayerInputController {
public:
    PlayerInputController() = delete;

    // Built and enabled on first access; later accesses give the same mapping. It lives as long as the
    // program (input actions belong to their thread's input state, which ends before static objects do).
    static game::DefaultInputMapping& DefaultInputMapping();
};

} // namespace game
