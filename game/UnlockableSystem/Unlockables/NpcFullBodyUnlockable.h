/*
 * Defines the outfit item that carries top and bottom details together, reusing the bottom record
 * of the separate bottom piece.
 */
#pragma once

#include "game/UnlockableSystem/Unlockables/ExclusiveUnlockableBase.h"
#include "game/UnlockableSystem/Unlockables/NpcBottomDetails.h"
#include "game/UnlockableSystem/Unlockables/NpcTopDetails.h"

namespace game {

// A one-piece outfit: it dresses both the top and the bottom.
class NpcFullBodyUnlockable final : public ExclusiveUnlockableBase {
public:
    game::NpcTopDetails NpcTopDetails;
    game::NpcBottomDetails NpcBottomDetails;

    // Reports FullBody, a category of its own, so the item is listed under neither Top nor Bottom.
    game::UnlockableCategory UnlockableCategory() const override {
        return game::UnlockableCategory::FullBody;
    }

    // Both detail records are nested under their own keys.
    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcFullBodyUnlockable>(
            "NpcFullBodyUnlockable", ExclusiveUnlockableBase::JsonRecord(),
            engine::json::Member("NpcTopDetails", &NpcFullBodyUnlockable::NpcTopDetails),
            engine::json::Member("NpcBottomDetails", &NpcFullBodyUnlockable::NpcBottomDetails));
    }
};

} // namespace game
