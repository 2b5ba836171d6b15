/*
 * Swaps the room's companion for a temporary model in a trial outfit. SetForCosmetic first undoes
 * an earlier preview, then works out the outfit and builds the model, and hides the companion only
 * once both have succeeded. ClearClone reverses this, with the model's handle as the record of
 * whether there is anything to undo.
 */
#include "game/UI/ItemShop/ShopCosmeticPreviewController.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcSelection/NpcSpawnProvider.h"
#include "game/NpcVisual/Customization/NpcCustomizationController.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/NpcVisual/NpcModel.h"
#include "game/NpcVisual/NpcModelFactory.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"

#include <exception>

namespace game {

void ShopCosmeticPreviewController::Inject(engine::di::Injector& injector) {
    _npcModelFactory = injector.Resolve<NpcModelFactory>();
    _npcSpawnProvider = injector.Resolve<NpcSpawnProvider>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcCustomizationServices = injector.Resolve<NpcCustomizationServices>();
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
}

void ShopCosmeticPreviewController::OnDestroy() {
    // The scene is going: the preview model goes with it, and nothing is left to show again.
    _clone.Reset();
    _previewOutfit.reset();
}

void ShopCosmeticPreviewController::SetForCosmetic(const std::string& cosmeticId) {
    ClearClone();
    const std::string npcId = _npcSelectionServices->GetSelectedNpcId();
    NpcCustomizationData outfit = _npcCustomizationServices->GetNpcCustomizationData(npcId);
    // One try covers making the id, finding its category and placing the piece: an exception from
    // one of them is logged and ends the call with no preview and no model built.
    try {
        const UnlockableId piece(cosmeticId);
        outfit.SetCustomization(
            NpcCustomizationServices::GetCustomizationType(_unlockableLoader->GetUnlockableCategory(piece)),
            piece);
    } catch (const std::exception& error) {
        engine::Log::Error("Could not preview cosmetic `{0}`: {1}", cosmeticId, error.what());
        return;
    }
    NpcModel* model = nullptr;
    try {
        model = &_npcModelFactory->InstantiateNpcModel(npcId, nullptr);
    } catch (const std::exception& error) {
        engine::Log::Error("Could not build the preview of companion `{0}`: {1}", npcId, error.what());
        return;
    }
    engine::scene::Transform& transform = model->GetGameObject().GetTransform();
    transform.SetPosition(_npcSpawnProvider->GetSpawnPoint());
    transform.SetRotation(_npcSpawnProvider->GetSpawnRotation());
    // Recorded before the companion is hidden, because ClearClone calls ShowNpc only while this
    // handle still gives a model.
    _clone = model;
    _npcSelectionServices->HideNpc();
    if (NpcCustomizationController* dresser = model->NpcCustomizationController()) {
        dresser->ApplyNpcCustomization(outfit);
    }
    // Moved last, since the outfit is still needed by the controller above. A model without that
    // controller stays as the preview, and its outfit is recorded all the same.
    _previewOutfit = std::move(outfit);
}

void ShopCosmeticPreviewController::ClearClone() {
    _previewOutfit.reset();
    NpcModel* clone = _clone.Get();
    if (!clone) {
        return;
    }
    _clone.Reset();
    GetScene().Destroy(clone->GetGameObject());
    _npcSelectionServices->ShowNpc();
}

} // namespace game
