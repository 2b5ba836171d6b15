/*
 * Loads the root record of the catalogue from its fixed address and checks that it holds data. The
 * asset system comes from the constructor or from Inject, and one of them must supply it before
 * LoadBakedData is called.
 */
#include "game/UnlockableSystem/UnlockableAddressablesBasicDataLoader.h"

#include "engine/assets/AssetSystem.h"
#include "engine/log/Log.h"
#include "game/UnlockableSystem/AddressablesBakedDataLoader.h"

#include <stdexcept>

namespace game {

namespace {

// Takes the pointer by value, so a pending load does not depend on the loader object.
engine::Task<UnlockablesBasicDataWithAddress> LoadRoot(engine::assets::AssetSystem* assets) {
    UnlockablesBasicDataWithAddress root =
        co_await AddressablesBakedDataLoader::LoadBakedData<UnlockablesBasicDataWithAddress>(
            *assets, UnlockableAddressablesBasicDataLoader::BakedDataAssetAddress);
    // Missing data is an error, whereas an empty list is a valid catalogue.
    if (!root.Data) {
        throw std::runtime_error("Unlockables baked data asset data was null");
    }
    if (root.Data->empty()) {
        engine::Log::Warning("Unlockables baked data contains no unlockables");
    }
    co_return root;
}

} // namespace

void UnlockableAddressablesBasicDataLoader::Inject(engine::di::Injector& injector) {
    // A system given to the constructor wins over the injected one.
    if (!_assets) {
        _assets = injector.Resolve<engine::assets::AssetSystem>();
    }
}

engine::Task<UnlockablesBasicDataWithAddress> UnlockableAddressablesBasicDataLoader::LoadBakedData() {
    if (!_assets) {
        // The failure travels in the task, so callers meet it on awaiting, like other load errors.
        return engine::Task<UnlockablesBasicDataWithAddress>::FromException(std::make_exception_ptr(
            std::logic_error("UnlockableAddressablesBasicDataLoader has no asset system")));
    }
    return LoadRoot(_assets);
}

} // namespace game
