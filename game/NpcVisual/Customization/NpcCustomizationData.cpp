/*
 * Loading a saved outfit and equipping an item both end in the redundancy pass, except when the
 * worn hat is taken off, which cannot affect the other slots.
 */
#include "game/NpcVisual/Customization/NpcCustomizationData.h"

namespace game {

namespace {

// An absent slot and one holding None both count as not worn.
bool IsWorn(const std::map<CustomizationType, UnlockableId>& slots, CustomizationType slot) {
    const auto found = slots.find(slot);
    return found != slots.end() && !found->second.Equals(UnlockableId::None);
}

} // namespace

NpcCustomizationData::NpcCustomizationData(
    const std::optional<std::map<CustomizationType, std::string>>& saved) {
    if (!saved) {
        return;
    }
    for (const auto& [slot, id] : *saved) {
        EquippedUnlockables[slot] = UnlockableId(id);
    }
    RemoveRedundantCustomizations();
}

void NpcCustomizationData::SetCustomization(CustomizationType slot, const UnlockableId& id) {
    if (slot == CustomizationType::Hat) {
        const auto worn = EquippedUnlockables.find(CustomizationType::Hat);
        if (worn != EquippedUnlockables.end() && worn->second.Equals(id)) {
            worn->second = UnlockableId::None;
            return;
        }
    }
    if (slot == CustomizationType::FullBody) {
        // Set to None rather than erased, so both slots stay in the map as explicitly empty. If a
        // worn pair were left here, the pass below would drop the new piece.
        EquippedUnlockables[CustomizationType::Top] = UnlockableId::None;
        EquippedUnlockables[CustomizationType::Bottom] = UnlockableId::None;
    }
    EquippedUnlockables[slot] = id;
    RemoveRedundantCustomizations();
}

void NpcCustomizationData::RemoveRedundantCustomizations() {
    if (IsWorn(EquippedUnlockables, CustomizationType::Top) &&
        IsWorn(EquippedUnlockables, CustomizationType::Bottom)) {
        EquippedUnlockables.erase(CustomizationType::FullBody);
    }
}

} // namespace game
