#pragma once

#include "engine/di/Container.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"

#include <memory>
#include <string>

namespace engine::assets {
class AssetSystem;
}

namespace game {

class UnlockableAddressablesBasicDataLoader;

// The item catalogue. Its launch task reads the baked catalogue and registers every entry; from then on it
// answers queries and loads the items' authored assets on demand, counting references per id. Requests
// for an id whose asset is still loading share that load and each take one reference.
//
// Loads and the launch task run on the frame loop's thread; the pending ones keep the catalogue's state
// alive, so disposing or deleting the catalogue while they run is safe. The asset system must outlive it.
class UnlockableLoader final : public IUnlockableLoader,
                               public IInitializeOnLaunch,
                               public engine::di::IDisposable {
public:
    // Without collaborators, they are taken by injection.
    UnlockableLoader();
    UnlockableLoader(UnlockableAddressablesBasicDataLoader& bakedDataLoader,
                     engine::assets::AssetSystem& assets);
    ~UnlockableLoader() override;
    UnlockableLoader(const UnlockableLoader&) = delete;
    UnlockableLoader& operator=(const UnlockableLoader&) = delete;

    RegisteredEvent& UnlockableRegisteredEvent() override;
    LoadedEvent& UnlockablesLoadedEvent() override;
    void UnloadUnlockable(const UnlockableId& id) override;
    UnlockableCategory GetUnlockableCategory(const UnlockableId& id) const override;
    bool IsValidUnlockableId(const UnlockableId& id) const override;
    std::vector<UnlockableId> GetAllUnlockablesInCategory(UnlockableCategory category) const override;
    std::vector<UnlockableId> GetAllUnlockables() const override;
    bool IsUnlockablesLoaded() const override;

    // Loads the baked catalogue and registers its entries; the loaded event follows one frame later.
    engine::Task<void> Initialize() override;
    // Cancels the loads that have no cancellation of their own.
    void Dispose() override;

protected:
    engine::Task<std::shared_ptr<UnlockableBase>> LoadUnlockableAsset(UnlockableId id,
                                                                      engine::CancellationToken cancellation,
                                                                      UnlockableKind kind) override;

private:
    friend engine::di::Access;
    void Inject(engine::di::Injector& injector);

    struct State;
    struct PendingLoad;

    static engine::Task<void> InitializeAsync(std::shared_ptr<State> state);
    static engine::Task<std::shared_ptr<UnlockableBase>> LoadAsync(std::shared_ptr<State> state,
                                                                   UnlockableId id,
                                                                   engine::CancellationToken cancellation,
                                                                   UnlockableKind kind);
    static engine::Task<void> RunAssetLoad(std::shared_ptr<State> state, UnlockableId id, std::string address,
                                           std::shared_ptr<PendingLoad> pending);
    static std::shared_ptr<UnlockableBase> CheckKind(State& state, const UnlockableId& id,
                                                     std::shared_ptr<UnlockableBase> unlockable,
                                                     const UnlockableKind& kind);

    std::shared_ptr<State> _state;
};

} // namespace game
