/*
 * Parses item text into a polymorphic object and registers that parser with the asset system.
 * Including UnlockableKinds.h makes the table of kinds visible to ReadOrThrow here.
 */
#include "game/UnlockableSystem/Unlockables/UnlockableAssetReader.h"

#include "engine/assets/AssetSystem.h"
#include "game/UnlockableSystem/Unlockables/UnlockableKinds.h"

namespace game {

std::shared_ptr<UnlockableBase> UnlockableAssetReader::Read(const std::string& text) {
    return engine::json::ReadOrThrow<std::shared_ptr<UnlockableBase>>(text);
}

void UnlockableAssetReader::Register(engine::assets::AssetSystem& assets) {
    assets.RegisterLoader<UnlockableBase>(&UnlockableAssetReader::Read);
}

} // namespace game
