#pragma once

#include "game/NpcVisual/Customization/CustomizationType.h"

#include <map>
#include <optional>
#include <string>

namespace game {

// Outfit slot -> catalogue item id ("" for a slot stored empty).
using NpcCustomizationOptions = std::map<CustomizationType, std::string>;

// What readers of a saved companion record see.
class INpcDataUnsafeReadOnly {
public:
    virtual ~INpcDataUnsafeReadOnly() = default;
    virtual int GetExperiencePoints() const = 0;
    virtual int GetRewardsClaimed() const = 0;
    // Absent until the first outfit is saved.
    virtual const std::optional<NpcCustomizationOptions>& GetCustomizationOptions() const = 0;
};

} // namespace game
