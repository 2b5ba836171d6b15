#pragma once

#include "game/UnlockableSystem/BasicData/UnlockableBasicData.h"

#include <memory>

namespace game {

// One catalogue entry as it is registered; the record's dynamic kind is that of the baked entry
// (NpcBasicData, DecorationBasicData, ...).
struct UnlockableRegisteredArgs {
    std::shared_ptr<const game::UnlockableBasicData> UnlockableBasicData;
};

} // namespace game
