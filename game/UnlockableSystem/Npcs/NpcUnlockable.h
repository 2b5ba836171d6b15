#pragma once

#include "game/UnlockableSystem/Npcs/NpcUnlockableCriteria.h"
#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"

#include <string>
#include <vector>

namespace game {

// A companion as an authored catalogue item.
class NpcUnlockable final : public UnlockableBase {
public:
    // The companion definition this item unlocks.
    std::string NpcId;
    std::vector<game::NpcUnlockableCriteria> NpcUnlockableCriteria;

    game::UnlockableCategory UnlockableCategory() const override { return game::UnlockableCategory::Npc; }
    // An NpcBasicData with the name, the companion id and the prices.
    std::shared_ptr<UnlockableBasicData> GetBasicData() const override;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcUnlockable>(
            "NpcUnlockable", UnlockableBase::JsonRecord(),
            engine::json::Member("NpcId", &NpcUnlockable::NpcId),
            engine::json::Member("NpcUnlockableCriteria", &NpcUnlockable::NpcUnlockableCriteria));
    }
};

} // namespace game
