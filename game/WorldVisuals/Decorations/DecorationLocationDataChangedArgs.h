#pragma once

#include "game/WorldVisuals/Decorations/DecorationLocationData.h"

#include <string>

namespace game {

// A slot's choice changed locally.
struct DecorationLocationDataChangedArgs {
    std::string DecorationLocationId;
    game::DecorationLocationData DecorationLocationData;
};

} // namespace game
