/*
 * Resolves the catalogue loader and tracks the single asset reference a customizer holds for the
 * item shown.
 */
#include "game/NpcVisual/Customization/NpcCustomizerBase.h"

#include "engine/di/Container.h"

namespace game {

void NpcCustomizerBase::Inject(engine::di::Injector& injector) {
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
}

void NpcCustomizerBase::OnDestroy() {
    ReleaseHeldAsset();
}

void NpcCustomizerBase::ReleaseHeldAsset() {
    if (_unlockableLoader && _heldAssetId.IsValid()) {
        _unlockableLoader->UnloadUnlockable(_heldAssetId);
    }
    // Clearing the id makes a repeated call release nothing, so one reference is not given back
    // twice.
    _heldAssetId = UnlockableId::None;
}

UnlockableCategory NpcCustomizerBase::CategoryOf(const UnlockableId& id) const {
    return _unlockableLoader->GetUnlockableCategory(id);
}

} // namespace game
