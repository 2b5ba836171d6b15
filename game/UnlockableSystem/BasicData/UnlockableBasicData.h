#pragma once

#include "engine/json/JsonRecord.h"
#include "game/UnlockableSystem/UnlockableCategory.h"

#include <string>

namespace game {

class UnlockableBase;

// The run-time description of one catalogue item, as the baked catalogue holds it.
struct UnlockableBasicData {
    std::string UnlockableId;
    game::UnlockableCategory UnlockableCategory = game::UnlockableCategory::None;
    // Owned by every player until the player's data says otherwise.
    bool AvailableByDefault = false;

    UnlockableBasicData() = default;
    UnlockableBasicData(const UnlockableBasicData&) = default;
    UnlockableBasicData& operator=(const UnlockableBasicData&) = default;
    virtual ~UnlockableBasicData() = default;

    // The id, category and default flag of an authored item.
    static UnlockableBasicData FromUnlockable(const UnlockableBase& unlockable);

    static constexpr auto JsonRecord() {
        return engine::json::Record<UnlockableBasicData>(
            "UnlockableBasicData", engine::json::Member("UnlockableId", &UnlockableBasicData::UnlockableId),
            engine::json::Member("UnlockableCategory", &UnlockableBasicData::UnlockableCategory),
            engine::json::Member("AvailableByDefault", &UnlockableBasicData::AvailableByDefault));
    }
};

} // namespace game
