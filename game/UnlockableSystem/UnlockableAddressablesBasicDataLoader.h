#pragma once

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "game/UnlockableSystem/UnlockablesBasicDataWithAddress.h"

namespace engine::assets {
class AssetSystem;
}

namespace game {

// Loads the baked item catalogue.
class UnlockableAddressablesBasicDataLoader {
public:
    static constexpr const char* BakedDataAssetAddress = "Orvells_UnlockableAddressablesBasicDataBaked";

    // Without an asset system, one is taken by injection.
    explicit UnlockableAddressablesBasicDataLoader(engine::assets::AssetSystem* assets = nullptr)
        : _assets(assets) {}

    // The root record. Fails as AddressablesBakedDataLoader does, and with "Unlockables baked data asset
    // data was null" for a root without "Data"; an empty catalogue only logs a warning.
    engine::Task<UnlockablesBasicDataWithAddress> LoadBakedData();

private:
    friend engine::di::Access;
    void Inject(engine::di::Injector& injector);

    engine::assets::AssetSystem* _assets;
};

} // namespace game
