#pragma once

#include "game/Audio/SoundEntry.h"

#include <vector>

namespace game {

// The sound effects of the game, one entry per sound type (a repeated type is ignored after its first).
struct SoundGroup {
    std::vector<SoundEntry> sounds;
};

} // namespace game
