#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcVisual/Customization/NpcCustomizationController.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/NpcVisual/INpcInitializable.h"

namespace game {

// Keeps its model dressed in the companion's current outfit while the companion is the selected one.
class NpcCustomizationListener : public engine::scene::Component, public INpcInitializable {
public:
    // Authored: the model's definition and customization controller.
    void SetParts(NpcInfoProvider* npcInfoProvider, NpcCustomizationController* customizationController);

    void Inject(engine::di::Injector& injector) override;
    void OnDestroy() override;

    // Subscribes to the outfit changes and the selection updates, then dresses the model when its companion
    // is the selected one (once the catalogue has loaded).
    void Initialize() override;

private:
    void ApplySelectedCustomization();
    std::string ModelNpcId() const;

    engine::scene::Handle<NpcInfoProvider> _npcInfoProvider;
    engine::scene::Handle<NpcCustomizationController> _customizationController;
    NpcCustomizationServices* _npcCustomizationServices = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    IUnlockableLoader* _unlockableLoader = nullptr;

    NpcCustomizationServices::UpdatedEvent::ScopedConnection _customizationUpdated;
    NpcSelectionServices::SelectionEvent<SelectedNpcChangedArgs>::ScopedConnection _selectionUpdated;
};

} // namespace game
