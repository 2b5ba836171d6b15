#pragma once

#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"

#include <memory>
#include <string>

namespace engine::assets {
class AssetSystem;
}

namespace game {

// Reads the data asset of one authored catalogue item: a JSON object whose "$type" names its kind
// ("HatUnlockable", "NpcTopUnlockable", ...), followed by the kind's members.
class UnlockableAssetReader {
public:
    // The item; nothing for the text null. Throws engine::json::JsonError for anything else that is not
    // an item of a listed kind.
    static std::shared_ptr<UnlockableBase> Read(const std::string& text);
    // Makes the asset system load UnlockableBase assets with Read.
    static void Register(engine::assets::AssetSystem& assets);
};

} // namespace game
