/*
 * Adds the top's details to the shared exclusive-item base and reports the category as Top.
 */
#pragma once

#include "game/UnlockableSystem/Unlockables/ExclusiveUnlockableBase.h"
#include "game/UnlockableSystem/Unlockables/NpcTopDetails.h"

namespace game {

class NpcTopUnlockable final : public ExclusiveUnlockableBase {
public:
    game::NpcTopDetails NpcTopDetails;

    game::UnlockableCategory UnlockableCategory() const override { return game::UnlockableCategory::Top; }

    // Passing the base's record first puts the inherited members in this record, so they aren't
    // listed again.
    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcTopUnlockable>(
            "NpcTopUnlockable", ExclusiveUnlockableBase::JsonRecord(),
            engine::json::Member("NpcTopDetails", &NpcTopUnlockable::NpcTopDetails));
    }
};

} // namespace game
