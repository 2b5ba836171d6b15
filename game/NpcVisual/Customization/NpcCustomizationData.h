#pragma once

#include "game/NpcVisual/Customization/CustomizationType.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <map>
#include <optional>
#include <string>

namespace game {

// A companion's outfit: slot -> catalogue item. A slot holding None is explicitly empty; an absent slot is
// not set. Slots are visited in the order of their numbers.
class NpcCustomizationData {
public:
    NpcCustomizationData() = default;
    // From a saved record's slots (each text taken as an id unchanged, "" staying None; none gives an
    // empty outfit), redundant entries removed.
    explicit NpcCustomizationData(const std::optional<std::map<CustomizationType, std::string>>& saved);

    static NpcCustomizationData FromClone(const NpcCustomizationData& data) { return data; }

    // The equip rules: choosing the worn hat takes it off; a full-body piece clears top and bottom first;
    // then the slot takes the id and redundant entries are removed.
    void SetCustomization(CustomizationType slot, const UnlockableId& id);
    // A full-body piece goes when both a top and a bottom are worn.
    void RemoveRedundantCustomizations();

    bool operator==(const NpcCustomizationData&) const = default;

    std::map<CustomizationType, UnlockableId> EquippedUnlockables;
};

} // namespace game
