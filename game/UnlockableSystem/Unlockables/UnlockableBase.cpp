/*
 * Builds the default catalogue record from the item, as a new object per call.
 */
#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"

namespace game {

std::shared_ptr<UnlockableBasicData> UnlockableBase::GetBasicData() const {
    return std::make_shared<UnlockableBasicData>(UnlockableBasicData::FromUnlockable(*this));
}

} // namespace game
