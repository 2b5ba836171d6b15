/*
 * Defines the hat kind of outfit item, which adds a model to the fields shared by outfits.
 */
#pragma once

#include "game/UnlockableSystem/Unlockables/ExclusiveUnlockableBase.h"

#include <string>

namespace game {

class HatUnlockable final : public ExclusiveUnlockableBase {
public:
    // The template of the hat's object.
    std::string HatModel;

    game::UnlockableCategory UnlockableCategory() const override { return game::UnlockableCategory::Hat; }

    // Chains the base record, so the inherited fields are part of this one.
    static constexpr auto JsonRecord() {
        return engine::json::Record<HatUnlockable>(
            "HatUnlockable", ExclusiveUnlockableBase::JsonRecord(),
            engine::json::Member("HatModel", &HatUnlockable::HatModel));
    }
};

} // namespace game
