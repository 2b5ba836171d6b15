#pragma once

#include "game/NpcVisual/Customization/CustomizationType.h"
#include "game/NpcVisual/Customization/NpcCustomizationData.h"

#include <string>

namespace game {

// One outfit change.
struct NpcCustomizationUpdatedArgs {
    std::string NpcId;
    // The slot just set.
    game::CustomizationType CustomizationType = game::CustomizationType::None;
    // The companion's outfit after the change: the services' own object, valid while the event runs.
    const game::NpcCustomizationData& NpcCustomizationData;
};

} // namespace game
