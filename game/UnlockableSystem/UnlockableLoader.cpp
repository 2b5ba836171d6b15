/*
 * Indexes the baked catalogue at launch, then loads assets by id on demand and counts their users.
 * A request looks up its address, then LoadedMap, then InFlight; an id in neither map starts
 * RunAssetLoad. Everything lives in a State that the coroutines hold by shared_ptr, so they can
 * finish after the UnlockableLoader is gone. Initialize needs the baked data loader and the asset
 * system, from the constructor or from Inject, and requests made earlier wait frame by frame.
 * Every successful load has to be matched by one UnloadUnlockable.
 */
#include "game/UnlockableSystem/UnlockableLoader.h"

#include "engine/assets/AssetSystem.h"
#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/text/Format.h"
#include "game/UnlockableSystem/UnlockableAddressablesBasicDataLoader.h"
#include "game/UnlockableSystem/UnlockableLoadedInstance.h"
#include "game/UnlockableSystem/UnlockableNotFoundException.h"
#include "game/UnlockableSystem/Unlockables/UnlockableAssetReader.h"
#include "game/Utils/InvalidCastException.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace game {

namespace {

// Ids in the order they were first added.
class OrderedIdSet {
public:
    // Returns false for an id already present, which keeps its first place: adding a, b, a gives
    // the order a, b.
    bool Add(const UnlockableId& id) {
        if (!_members.insert(id).second) {
            return false;
        }
        _order.push_back(id);
        return true;
    }
    bool Contains(const UnlockableId& id) const { return _members.contains(id); }
    const std::vector<UnlockableId>& Items() const { return _order; }

private:
    std::vector<UnlockableId> _order;
    std::unordered_set<UnlockableId> _members;
};

} // namespace

// One asset load that every request for the id made meanwhile waits for.
struct UnlockableLoader::PendingLoad {
    // Becomes the RefCount of the loaded instance, so each request counted here owns one
    // reference.
    int Waiters = 0;
    engine::Task<void> Done;
    std::shared_ptr<UnlockableBase> Unlockable;
    // Kept here instead of thrown by RunAssetLoad, so that every waiting request can rethrow the
    // same failure.
    std::exception_ptr Error;
};

struct UnlockableLoader::State {
    UnlockableAddressablesBasicDataLoader* BakedDataLoader = nullptr;
    engine::assets::AssetSystem* Assets = nullptr;
    // Sender passed to event handlers; the destructor sets it to null so that no dangling pointer
    // remains in the state.
    IUnlockableLoader* Owner = nullptr;

    RegisteredEvent Registered;
    LoadedEvent Loaded;

    OrderedIdSet AddressOrder;
    std::unordered_map<UnlockableId, std::string> Addresses;
    std::vector<std::pair<UnlockableCategory, OrderedIdSet>> Categories;
    std::unordered_map<UnlockableId, UnlockableLoadedInstance> LoadedMap;
    std::unordered_map<UnlockableId, std::shared_ptr<PendingLoad>> InFlight;

    engine::CancellationTokenSource Cancellation;
    // True from construction, so queries are refused before Initialize has been called as well as
    // while it runs.
    bool IsLoading = true;
    bool Disposed = false;

    // Finds the category's set or appends an empty one. The reference points into a vector, so it
    // must not be kept across a call that may add another category.
    OrderedIdSet& CategorySet(UnlockableCategory category) {
        for (auto& [key, set] : Categories) {
            if (key == category) {
                return set;
            }
        }
        return Categories.emplace_back(category, OrderedIdSet()).second;
    }

    // An id registered twice keeps its first position but takes the later address. The event is
    // raised while IsLoading is still true, so a handler that calls GetUnlockableCategory gets a
    // logic_error; the record passed to it already holds the category.
    void Register(const UnlockableBasicDataWithAddress& entry) {
        const UnlockableId id(entry.UnlockableBasicData->UnlockableId);
        AddressOrder.Add(id);
        Addresses[id] = entry.AssetAddress;
        CategorySet(entry.UnlockableBasicData->UnlockableCategory).Add(id);
        Registered.Raise(Owner, UnlockableRegisteredArgs{entry.UnlockableBasicData});
    }

    // Gives back one reference; with a RefCount of 2 the first call leaves 1 and the second
    // releases the asset. Ids that are not loaded are ignored, including those whose load is still
    // in flight.
    void Unload(const UnlockableId& id) {
        if (id == UnlockableId::None) {
            return;
        }
        auto found = LoadedMap.find(id);
        if (found == LoadedMap.end()) {
            return;
        }
        if (--found->second.RefCount <= 0) {
            // Moved out first, because erasing the entry destroys the string that Release needs.
            const std::string address = std::move(found->second.AssetAddress);
            LoadedMap.erase(found);
            Assets->Release<UnlockableBase>(address);
        }
    }

    void RequireRegistered(const char* message) const {
        if (IsLoading) {
            throw std::logic_error(message);
        }
    }
};

// Loads the asset once for every request waiting on `pending`; the requests still waiting when it arrives
// each hold one reference.
engine::Task<void> UnlockableLoader::RunAssetLoad(std::shared_ptr<State> state, UnlockableId id,
                                                  std::string address, std::shared_ptr<PendingLoad> pending) {
    engine::assets::AssetResult<UnlockableBase> result;
    try {
        result = co_await state->Assets->LoadAsync<UnlockableBase>(address);
    } catch (...) {
        pending->Error = std::current_exception();
    }
    // Done on success and failure alike; after a failure the id is in neither map, so the next
    // request starts a new load.
    state->InFlight.erase(id);
    if (pending->Error) {
        co_return;
    }
    if (!result.IsLoaded()) {
        pending->Error = std::make_exception_ptr(std::runtime_error(result.Error));
        co_return;
    }
    if (pending->Waiters <= 0) {
        state->Assets->Release<UnlockableBase>(address);
        co_return;
    }
    // Three requests that shared the load give a RefCount of 3, and the asset stays until all
    // three are given back.
    state->LoadedMap[id] = UnlockableLoadedInstance{result.Asset, pending->Waiters, address};
    pending->Unlockable = std::move(result.Asset);
}

// The caller must already hold a reference for the id; on a mismatch it is given back here, since
// the exception leaves the requester nothing to unload. The by-value pointer keeps the object
// alive for the type name in the message.
std::shared_ptr<UnlockableBase> UnlockableLoader::CheckKind(State& state, const UnlockableId& id,
                                                            std::shared_ptr<UnlockableBase> unlockable,
                                                            const UnlockableKind& kind) {
    if (kind.Matches(*unlockable)) {
        return unlockable;
    }
    state.Unload(id);
    throw InvalidCastException(engine::Format("Unable to cast unlockable `{0}` of type `{1}` to type `{2}`",
                                              id.ToString(), engine::DemangleTypeName(typeid(*unlockable)),
                                              kind.Name()));
}

engine::Task<std::shared_ptr<UnlockableBase>>
UnlockableLoader::LoadAsync(std::shared_ptr<State> state, UnlockableId id,
                            engine::CancellationToken cancellation, UnlockableKind kind) {
    // A request without a token of its own follows the catalogue's, which Dispose cancels.
    if (cancellation.IsNone()) {
        cancellation = state->Cancellation.Token();
    }
    while (state->IsLoading) {
        co_await engine::NextFrame(cancellation);
    }
    auto address = state->Addresses.find(id);
    if (address == state->Addresses.end()) {
        throw UnlockableNotFoundException(
            engine::Format("Could not find an unlockable with Id {0}", id.ToString()));
    }
    if (auto loaded = state->LoadedMap.find(id); loaded != state->LoadedMap.end()) {
        ++loaded->second.RefCount;
        co_return CheckKind(*state, id, loaded->second.Unlockable, kind);
    }
    std::shared_ptr<PendingLoad> pending;
    if (auto flight = state->InFlight.find(id); flight != state->InFlight.end()) {
        pending = flight->second;
        ++pending->Waiters;
    } else {
        pending = std::make_shared<PendingLoad>();
        pending->Waiters = 1;
        // Stored before the load starts, so that a load finishing at once finds its entry to
        // erase.
        state->InFlight[id] = pending;
        pending->Done = RunAssetLoad(state, id, address->second, pending);
    }
    co_await pending->Done;
    if (pending->Error) {
        std::rethrow_exception(pending->Error);
    }
    // Cancelling one request does not stop the shared load. Its reference was already counted on
    // arrival, so it is returned here: two waiters, one of them cancelled, leave a RefCount of 1.
    if (cancellation.IsCancellationRequested()) {
        state->Unload(id);
        throw engine::OperationCanceledException();
    }
    co_return CheckKind(*state, id, pending->Unlockable, kind);
}

engine::Task<void> UnlockableLoader::InitializeAsync(std::shared_ptr<State> state) {
    const auto started = std::chrono::steady_clock::now();
    UnlockablesBasicDataWithAddress root = co_await state->BakedDataLoader->LoadBakedData();
    // Dispose may have run during the wait, in which case nothing gets registered.
    if (state->Disposed) {
        throw engine::OperationCanceledException();
    }
    for (const auto& entry : *root.Data) {
        if (!entry.UnlockableBasicData) {
            engine::Log::Warning("Skipping a baked unlockable without basic data at address `{0}`",
                                 entry.AssetAddress);
            continue;
        }
        state->Register(entry);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    engine::Log::Info("Loading unlockable Ids took {0} ms", std::llround(elapsed.count()));
    // Queries work from here on, one frame before the event. Code that waits for the event should
    // check IsUnlockablesLoaded first.
    state->IsLoading = false;
    co_await engine::NextFrame(state->Cancellation.Token());
    state->Loaded.Raise(state->Owner);
}

UnlockableLoader::UnlockableLoader() : _state(std::make_shared<State>()) {
    _state->Owner = this;
}

UnlockableLoader::UnlockableLoader(UnlockableAddressablesBasicDataLoader& bakedDataLoader,
                                   engine::assets::AssetSystem& assets)
    : UnlockableLoader() {
    _state->BakedDataLoader = &bakedDataLoader;
    _state->Assets = &assets;
    UnlockableAssetReader::Register(assets);
}

UnlockableLoader::~UnlockableLoader() {
    Dispose();
    _state->Owner = nullptr;
}

// Fills in only what the constructor did not receive. The asset reader is registered only for an
// asset system taken here, as the other constructor has already done so for its own.
void UnlockableLoader::Inject(engine::di::Injector& injector) {
    if (!_state->BakedDataLoader) {
        _state->BakedDataLoader = injector.Resolve<UnlockableAddressablesBasicDataLoader>();
    }
    if (!_state->Assets) {
        _state->Assets = injector.Resolve<engine::assets::AssetSystem>();
        UnlockableAssetReader::Register(*_state->Assets);
    }
}

IUnlockableLoader::RegisteredEvent& UnlockableLoader::UnlockableRegisteredEvent() {
    return _state->Registered;
}

IUnlockableLoader::LoadedEvent& UnlockableLoader::UnlockablesLoadedEvent() {
    return _state->Loaded;
}

engine::Task<std::shared_ptr<UnlockableBase>>
UnlockableLoader::LoadUnlockableAsset(UnlockableId id, engine::CancellationToken cancellation,
                                      UnlockableKind kind) {
    return LoadAsync(_state, std::move(id), std::move(cancellation), kind);
}

void UnlockableLoader::UnloadUnlockable(const UnlockableId& id) {
    _state->Unload(id);
}

// Returns None for an unknown id. If an id was registered under two categories, the category that
// appeared first in the catalogue wins.
UnlockableCategory UnlockableLoader::GetUnlockableCategory(const UnlockableId& id) const {
    _state->RequireRegistered("Attempting to access unlockable categories before unlockables have loaded");
    for (const auto& [category, set] : _state->Categories) {
        if (set.Contains(id)) {
            return category;
        }
    }
    return UnlockableCategory::None;
}

// Throws while the catalogue is loading, as GetUnlockableCategory does.
bool UnlockableLoader::IsValidUnlockableId(const UnlockableId& id) const {
    return GetUnlockableCategory(id) != UnlockableCategory::None;
}

std::vector<UnlockableId> UnlockableLoader::GetAllUnlockablesInCategory(UnlockableCategory category) const {
    _state->RequireRegistered("Attempting to access unlockables during load!");
    for (const auto& [key, set] : _state->Categories) {
        if (key == category) {
            return set.Items();
        }
    }
    return {};
}

// Unlike the category queries this does not throw during loading; it returns the ids registered so
// far.
std::vector<UnlockableId> UnlockableLoader::GetAllUnlockables() const {
    return _state->AddressOrder.Items();
}

bool UnlockableLoader::IsUnlockablesLoaded() const {
    return !_state->IsLoading;
}

// Missing collaborators are reported through the returned task, so the error appears when it is
// awaited.
engine::Task<void> UnlockableLoader::Initialize() {
    if (!_state->BakedDataLoader || !_state->Assets) {
        return engine::Task<void>::FromException(std::make_exception_ptr(
            std::logic_error("UnlockableLoader has no baked data loader or asset system")));
    }
    return InitializeAsync(_state);
}

void UnlockableLoader::Dispose() {
    if (_state->Disposed) {
        return;
    }
    // Set before Cancel, so that code resumed by the cancellation already sees it; the
    // destructor's second call returns early.
    _state->Disposed = true;
    _state->Cancellation.Cancel();
    _state->Cancellation.Dispose();
}

} // namespace game
