#pragma once

#include "game/NpcVisual/Customization/CustomizationType.h"
#include "game/UnlockableSystem/UnlockableCategory.h"

namespace game {

class UnlockableCategoryExtensions {
public:
    // The outfit slot of an outfit category (Hat, Top, Bottom, FullBody). Any other category is a misuse:
    // throws std::invalid_argument naming it.
    static CustomizationType GetCustomizationType(UnlockableCategory category);
};

} // namespace game
