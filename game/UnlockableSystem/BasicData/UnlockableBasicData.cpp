/*
 * Starts a run-time record from an authored item, with the id turned into text; the GetBasicData
 * overrides assign it to their base part.
 */
#include "game/UnlockableSystem/BasicData/UnlockableBasicData.h"

#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"

namespace game {

UnlockableBasicData UnlockableBasicData::FromUnlockable(const UnlockableBase& unlockable) {
    UnlockableBasicData data;
    data.UnlockableId = unlockable.UnlockableId().ToString();
    data.UnlockableCategory = unlockable.UnlockableCategory();
    data.AvailableByDefault = unlockable.AvailableByDefault();
    return data;
}

} // namespace game
