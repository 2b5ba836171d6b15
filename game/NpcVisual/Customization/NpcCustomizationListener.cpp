/*
 * Links the customization and selection services to one model's controller. An outfit change
 * carries its own data and is matched by companion id alone, while a selection update reads the
 * outfit from the service. Inject has to run before Initialize, which uses the resolved services
 * without checking them.
 */
#include "game/NpcVisual/Customization/NpcCustomizationListener.h"

#include "engine/di/Container.h"

namespace game {

void NpcCustomizationListener::SetParts(NpcInfoProvider* npcInfoProvider,
                                        NpcCustomizationController* customizationController) {
    _npcInfoProvider = npcInfoProvider;
    _customizationController = customizationController;
}

void NpcCustomizationListener::Inject(engine::di::Injector& injector) {
    _npcCustomizationServices = injector.Resolve<NpcCustomizationServices>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
}

void NpcCustomizationListener::Initialize() {
    _customizationUpdated = _npcCustomizationServices->NpcCustomizationUpdatedEvent().Subscribe(
        [this](NpcCustomizationServices*, const NpcCustomizationUpdatedArgs& args) {
            // Another companion's outfit is not this model's.
            if (args.NpcId != ModelNpcId()) {
                return;
            }
            if (NpcCustomizationController* controller = _customizationController.Get()) {
                controller->ApplyNpcCustomization(args.NpcCustomizationData);
            }
        });
    // The event's arguments are ignored; the handler asks the service for the current selection
    // instead.
    _selectionUpdated = _npcSelectionServices->NpcSelectionUpdatedEvent().Subscribe(
        [this](NpcSelectionServices*, const SelectedNpcChangedArgs&) { ApplySelectedCustomization(); });
    // The subscriptions report only later changes, so the present selection is applied once here.
    ApplySelectedCustomization();
}

void NpcCustomizationListener::OnDestroy() {
    // Both handlers capture this, so they must not outlive the component.
    _customizationUpdated.Disconnect();
    _selectionUpdated.Disconnect();
}

void NpcCustomizationListener::ApplySelectedCustomization() {
    const std::string selected = _npcSelectionServices->GetSelectedNpcId();
    NpcCustomizationController* controller = _customizationController.Get();
    // The empty selection is rejected separately because ModelNpcId also returns an empty string
    // when the model has no definition, and the two would match.
    if (!controller || selected.empty() || selected != ModelNpcId() ||
        !_unlockableLoader->IsUnlockablesLoaded()) {
        return;
    }
    controller->ApplyNpcCustomization(_npcCustomizationServices->GetNpcCustomizationData(selected));
}

std::string NpcCustomizationListener::ModelNpcId() const {
    NpcInfoProvider* info = _npcInfoProvider.Get();
    return info ? info->GetNpcId() : std::string();
}

} // namespace game
