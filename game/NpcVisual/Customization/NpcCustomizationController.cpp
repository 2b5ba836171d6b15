/*
 * Spreads an outfit, given as one id per slot, over the customizers that accept those slots.
 * Initialize builds the companion's default outfit and sends it through ApplyNpcCustomization, but
 * only if no outfit has been applied yet.
 */
#include "game/NpcVisual/Customization/NpcCustomizationController.h"

#include "engine/di/Container.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"

namespace game {

void NpcCustomizationController::SetNpcCustomizers(const std::vector<NpcCustomizerBase*>& customizers) {
    _npcCustomizers.assign(customizers.begin(), customizers.end());
}

void NpcCustomizationController::Inject(engine::di::Injector& injector) {
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
}

void NpcCustomizationController::Initialize() {
    // Slots come from the catalogue; the room builds no model before it has loaded.
    if (_customizationDataApplied || !_unlockableLoader->IsUnlockablesLoaded()) {
        return;
    }
    NpcCustomizationData defaults;
    if (NpcInfoProvider* info = _npcInfoProvider.Get(); info && info->NpcScriptableObject()) {
        for (const UnlockableId& id : info->NpcScriptableObject()->DefaultCustomizations) {
            defaults.EquippedUnlockables[NpcCustomizationServices::GetCustomizationType(
                _unlockableLoader->GetUnlockableCategory(id))] = id;
        }
    }
    ApplyNpcCustomization(defaults);
}

void NpcCustomizationController::ApplyNpcCustomization(const NpcCustomizationData& customizationData) {
    // Set even for an empty outfit, so a later Initialize cannot put the defaults over it.
    _customizationDataApplied = true;
    const auto& slots = customizationData.EquippedUnlockables;
    // The full-body piece goes first because one customizer may accept several slots: given full
    // body F and bottom B, NpcBottomCustomizer is asked for F, then B, which makes the separate
    // bottom the later request.
    if (const auto fullBody = slots.find(CustomizationType::FullBody); fullBody != slots.end()) {
        ApplySlot(CustomizationType::FullBody, fullBody->second);
    }
    for (const auto& [slot, id] : slots) {
        // None is passed on for the hat only; in the other slots of this loop it leaves the
        // customizers as they are.
        if (slot == CustomizationType::FullBody ||
            (id == UnlockableId::None && slot != CustomizationType::Hat)) {
            continue;
        }
        ApplySlot(slot, id);
    }
}

void NpcCustomizationController::ApplySlot(CustomizationType slot, const UnlockableId& id) {
    for (const auto& customizer : _npcCustomizers) {
        if (NpcCustomizerBase* target = customizer.Get(); target && target->CanEquipCustomizationType(slot)) {
            // Not awaited, so this method does not wait for a piece to load before it turns to the
            // next customizer.
            target->ApplyCustomization(id).Forget();
        }
    }
}

} // namespace game
