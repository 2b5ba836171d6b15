#pragma once

#include "game/UnlockableSystem/Decoration/DecorationCategory.h"
#include "game/UnlockableSystem/Decoration/DecorationColorSelectionGroup.h"
#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"

#include <memory>
#include <string>

namespace game {

// A room decoration object.
class DecorationUnlockable final : public UnlockableBase {
public:
    // The template of the decoration's object.
    std::string DecorationObjectPrefab;
    game::UnlockableId DefaultDecorationColor;
    // The colours that may be applied to it; none when it takes no colour.
    std::shared_ptr<game::DecorationColorSelectionGroup> DecorationColorSelectionGroup;
    game::DecorationCategory DecorationCategory = game::DecorationCategory::Chair;

    game::UnlockableCategory UnlockableCategory() const override {
        return game::UnlockableCategory::Decoration;
    }
    // A DecorationBasicData with the slot kind, the group's colour ids (empty without a group) and the
    // default colour.
    std::shared_ptr<UnlockableBasicData> GetBasicData() const override;

    static constexpr auto JsonRecord() {
        return engine::json::Record<DecorationUnlockable>(
            "DecorationUnlockable", UnlockableBase::JsonRecord(),
            engine::json::Member("DecorationObjectPrefab", &DecorationUnlockable::DecorationObjectPrefab),
            engine::json::Member("DefaultDecorationColor", &DecorationUnlockable::DefaultDecorationColor),
            engine::json::Member("DecorationColorSelectionGroup",
                                 &DecorationUnlockable::DecorationColorSelectionGroup),
            engine::json::Member("DecorationCategory", &DecorationUnlockable::DecorationCategory));
    }
};

} // namespace game
