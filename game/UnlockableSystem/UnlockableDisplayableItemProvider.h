#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/di/Container.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/ItemSystem/CustomDisplayableItem.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockablePreviewProvider.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace game {

// One display item (picture, name, description) per catalogue item, prepared at launch. The authored
// assets it loads stay loaded for as long as the game runs.
class UnlockableDisplayableItemProvider final : public IInitializeOnLaunch, public engine::di::IDisposable {
public:
    UnlockableDisplayableItemProvider(IUnlockableLoader& unlockableLoader,
                                      UnlockablePreviewProvider& unlockablePreviewProvider);

    // Waits for the catalogue, then adds every item's display item, all at once. A failed load fails it;
    // items already added stay until it runs again, which first gives back every reference an earlier run
    // took and starts afresh.
    engine::Task<void> Initialize() override;
    // Null for an id never added.
    std::shared_ptr<const IDisplayableItem> GetDisplayableItem(const UnlockableId& id) const;
    // A launch task still waiting for the catalogue ends cancelled; running loads are cancelled.
    void Dispose() override;

private:
    engine::Task<void> AddDisplayableItem(UnlockableId id, engine::CancellationToken cancellation);

    IUnlockableLoader& _unlockableLoader;
    UnlockablePreviewProvider& _unlockablePreviewProvider;
    std::unordered_map<UnlockableId, std::shared_ptr<const CustomDisplayableItem>> _displayableItems;
    // One loader reference per id loaded by a run.
    std::vector<UnlockableId> _heldReferences;
    std::optional<engine::TaskCompletionSource<void>> _unlockablesLoaded;
    std::unique_ptr<engine::CancellationTokenSource> _loadCancellation;
    IUnlockableLoader::LoadedEvent::ScopedConnection _unlockablesLoadedConnection;
};

} // namespace game
