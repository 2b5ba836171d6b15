/*
 * Swaps the hat object on the model; the old one stays until the new asset has loaded.
 */
#include "game/NpcVisual/Customization/NpcHatCustomizer.h"

#include "engine/scene/Scene.h"
#include "game/UnlockableSystem/Unlockables/HatUnlockable.h"

namespace game {

engine::Task<void> NpcHatCustomizer::ApplyCustomization(UnlockableId id) {
    if (id == _hatId) {
        co_return;
    }
    if (id == UnlockableId::None) {
        ReleaseHeldAsset();
        _hatId = UnlockableId::None;
        DestroyHatObject();
        co_return;
    }
    if (CategoryOf(id) != UnlockableCategory::Hat) {
        co_return;
    }
    // Set before the load because LoadWanted compares it with id when the load ends. A later
    // request, including None, changes it and makes this load give its asset back.
    _hatId = id;
    const std::shared_ptr<HatUnlockable> hat = co_await LoadWanted<HatUnlockable>(id, &_hatId);
    if (!hat) {
        co_return;
    }
    DestroyHatObject();
    _hatObject = &GetScene().Instantiate(hat->HatModel, _hatParent.Get());
}

void NpcHatCustomizer::DestroyHatObject() {
    if (engine::scene::GameObject* hat = _hatObject.Get()) {
        hat->SetActive(false);
        GetScene().Destroy(*hat);
    }
    _hatObject.Reset();
}

} // namespace game
