#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "game/NpcVisual/Customization/NpcCustomizationData.h"
#include "game/NpcVisual/Customization/NpcCustomizerBase.h"
#include "game/NpcVisual/INpcInitializable.h"

#include <vector>

namespace game {

// Dresses its companion model through the model's customizers.
class NpcCustomizationController : public engine::scene::Component, public INpcInitializable {
public:
    // Authored: the model's customizers and definition.
    void SetNpcCustomizers(const std::vector<NpcCustomizerBase*>& customizers);
    void SetNpcInfoProvider(NpcInfoProvider* npcInfoProvider) { _npcInfoProvider = npcInfoProvider; }

    void Inject(engine::di::Injector& injector) override;

    // Unless an outfit was applied already (or the catalogue has not loaded), applies the definition's
    // defaults, each in the slot of its category (a later one replacing an earlier one of the same slot).
    void Initialize() override;
    // The full-body slot first (even when None), then every other slot in order, skipping slots held
    // empty except the hat's, which takes the hat off. The customizers' loads are not waited for.
    void ApplyNpcCustomization(const NpcCustomizationData& customizationData);

    bool IsCustomizationDataApplied() const { return _customizationDataApplied; }

private:
    void ApplySlot(CustomizationType slot, const UnlockableId& id);

    std::vector<engine::scene::Handle<NpcCustomizerBase>> _npcCustomizers;
    engine::scene::Handle<NpcInfoProvider> _npcInfoProvider;
    IUnlockableLoader* _unlockableLoader = nullptr;
    bool _customizationDataApplied = false;
};

} // namespace game
