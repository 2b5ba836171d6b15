#pragma once

#include "game/UnlockableSystem/UnlockableId.h"
#include "game/Utils/SerializableColor.h"

namespace game {

// One colour a decoration can take: its catalogue id and its preview colour.
struct DecorationColorChoice {
    game::UnlockableId UnlockableId;
    SerializableColor Color;
};

} // namespace game
