/*
 * Defines the outfit item for bottoms, whose dressing data sits in one nested record.
 */
#pragma once

#include "game/UnlockableSystem/Unlockables/ExclusiveUnlockableBase.h"
#include "game/UnlockableSystem/Unlockables/NpcBottomDetails.h"

namespace game {

class NpcBottomUnlockable final : public ExclusiveUnlockableBase {
public:
    // The member shares its type's name, hence the game:: qualifier; the category method below
    // needs it likewise.
    game::NpcBottomDetails NpcBottomDetails;

    game::UnlockableCategory UnlockableCategory() const override { return game::UnlockableCategory::Bottom; }

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcBottomUnlockable>(
            "NpcBottomUnlockable", ExclusiveUnlockableBase::JsonRecord(),
            engine::json::Member("NpcBottomDetails", &NpcBottomUnlockable::NpcBottomDetails));
    }
};

} // namespace game
