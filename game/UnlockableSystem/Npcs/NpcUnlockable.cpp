/*
 * Turns an authored companion into its catalogue record.
 */
#include "game/UnlockableSystem/Npcs/NpcUnlockable.h"

#include "game/UnlockableSystem/BasicData/NpcBasicData.h"

namespace game {

std::shared_ptr<UnlockableBasicData> NpcUnlockable::GetBasicData() const {
    auto data = std::make_shared<NpcBasicData>();
    static_cast<UnlockableBasicData&>(*data) = UnlockableBasicData::FromUnlockable(*this);
    // The name is inherited, but FromUnlockable does not carry it, so it is copied here.
    data->UnlockableName = UnlockableName;
    data->NpcId = NpcId;
    data->NpcUnlockableCriteria = NpcUnlockableCriteria;
    return data;
}

} // namespace game
