#pragma once

#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

// A loaded authored item and the number of references its users hold.
struct UnlockableLoadedInstance {
    std::shared_ptr<UnlockableBase> Unlockable;
    std::int32_t RefCount = 1;
    // Where it was loaded from, to give it back to the asset system.
    std::string AssetAddress;
};

} // namespace game
