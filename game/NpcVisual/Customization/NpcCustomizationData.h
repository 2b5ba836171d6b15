#pragma once

#include "game/NpcVisual/Customization/CustomizationType.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <map>

namespace game {

// A companion's outfit: slot -> catalogue item. A slot holding None is explicitly empty; an absent slot is
// not set.
struct NpcCustomizationData {
    std::map<CustomizationType, UnlockableId> EquippedUnlockables;
};

} // namespace game
