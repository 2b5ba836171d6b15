#pragma once

#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"
#include "game/Utils/SerializableColor.h"

#include <memory>
#include <string>

namespace game {

// A colour that can be applied to decorations.
class DecorationColorUnlockable final : public UnlockableBase {
public:
    // The colour shown in lists (GetColor gives the engine colour).
    SerializableColor PreviewColor;
    std::string DecorationMaterial;

    game::UnlockableCategory UnlockableCategory() const override {
        return game::UnlockableCategory::DecorationColor;
    }
    // A DecorationColorBasicData with the preview colour unchanged.
    std::shared_ptr<UnlockableBasicData> GetBasicData() const override;

    static constexpr auto JsonRecord() {
        return engine::json::Record<DecorationColorUnlockable>(
            "DecorationColorUnlockable", UnlockableBase::JsonRecord(),
            engine::json::Member("PreviewColor", &DecorationColorUnlockable::PreviewColor),
            engine::json::Member("DecorationMaterial", &DecorationColorUnlockable::DecorationMaterial));
    }
};

} // namespace game
