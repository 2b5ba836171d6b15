/*
 * Loads files below a content root into typed, reference-counted assets and shares each one
 * between its users. `LoadErased` turns an address into a relative path, through the catalogue if
 * it is listed there, and either joins an existing cache entry or starts `RunLoad`. That reads and
 * converts the file on a worker, stores the outcome in the entry and wakes the waiters. Each
 * successful load adds a reference, and `ReleaseErased` drops the entry with the last one. The
 * cache has no lock, so it must be used from one thread, including where `RunLoad` resumes.
 */
#include "engine/assets/AssetSystem.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Worker.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::assets {

namespace fs = std::filesystem;

namespace {

using Catalogue = std::map<std::string, std::string, std::less<>>;

// A missing catalogue is normal and gives an empty map. One bad entry is skipped, but a file that
// fails to parse empties the whole map, so no half-read catalogue is used.
Catalogue ReadCatalogue(const fs::path& root) {
    Catalogue catalogue;
    const fs::path file = root / AssetSystem::CatalogueFileName;
    std::error_code error;
    if (!fs::exists(file, error)) {
        return catalogue;
    }
    try {
        std::ifstream stream(file, std::ios::binary);
        const nlohmann::json document = nlohmann::json::parse(stream);
        if (!document.is_object()) {
            throw std::runtime_error("the catalogue is not a JSON object");
        }
        for (const auto& [address, path] : document.items()) {
            if (!path.is_string()) {
                Log::Warning("The asset catalogue entry `{0}` is not a path; it is skipped", address);
                continue;
            }
            catalogue.emplace(address, path.get<std::string>());
        }
    } catch (const std::exception& e) {
        Log::Error("The asset catalogue `{0}` could not be read: {1}", file.string(), e.what());
        catalogue.clear();
    }
    return catalogue;
}

// A relative path that cannot climb out of the directory it is joined to.
bool IsSafeRelativePath(const std::string& text) {
    // The operating system would end the path at a NUL, so the path checked here and the one
    // opened would differ.
    if (text.empty() || text.find('\0') != std::string::npos) {
        return false;
    }
    const fs::path path(text);
    // Joining such a path with `/` can discard the root. On Windows "C:file" and "\file" are not
    // absolute yet carry a root part, hence three tests.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    // Compares whole components: "a..b/c" passes, while "a/../b" is refused even though it would
    // stay inside.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// Compares component by component, for canonical paths. With root `/data/content`,
// `/data/content/a.txt` is inside, `/data/content-old/a.txt` differs at the second name, and the
// root itself is refused because nothing follows it.
bool IsInside(const fs::path& root, const fs::path& path) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() && pathAt != path.end();
}

struct Outcome {
    AssetStatus Status = AssetStatus::Failed;
    std::shared_ptr<void> Asset;
    std::string Error;
};

std::string LeavesRoot(const std::string& address) {
    return Format("Asset address `{0}` leaves the content root", address);
}

// Runs on a worker thread: touches only its arguments.
Outcome ReadAndLoad(const fs::path& root, const std::string& relative, bool fromCatalogue,
                    const std::string& address,
                    const std::function<std::shared_ptr<void>(const std::string&)>& loader) {
    std::error_code error;
    const fs::path canonicalRoot = fs::weakly_canonical(root, error);
    if (error) {
        return {AssetStatus::Failed, nullptr,
                Format("The content root `{0}` cannot be read: {1}", root.string(), error.message())};
    }
    // Resolves symbolic links, which the check on the text cannot see, so a link leading out of
    // the root is refused below. The weak form accepts a missing file, which is then reported as
    // such.
    const fs::path file = fs::weakly_canonical(root / relative, error);
    if (error || !IsInside(canonicalRoot, file)) {
        return {AssetStatus::InvalidAddress, nullptr, LeavesRoot(address)};
    }
    if (!fs::is_regular_file(file, error)) {
        // A catalogue entry promises a file, so its absence is a failure; a plain address without
        // a file is just not found.
        if (fromCatalogue) {
            return {AssetStatus::Failed, nullptr,
                    Format("Asset `{0}` maps to `{1}`, which is not a file", address, relative)};
        }
        return {AssetStatus::NotFound, nullptr, Format("No asset at address `{0}`", address)};
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Tests `stream`, not `text`: inserting an empty file sets the fail bit on `text`, yet an
    // empty file should reach the loader as an empty string.
    if (!stream) {
        return {AssetStatus::Failed, nullptr, Format("Asset `{0}` could not be read", address)};
    }
    try {
        // Loaders run on the worker thread, so they must not touch state that belongs to the main
        // thread.
        std::shared_ptr<void> asset = loader(text.str());
        if (!asset) {
            return {AssetStatus::Failed, nullptr, Format("The loader made nothing of asset `{0}`", address)};
        }
        return {AssetStatus::Loaded, std::move(asset), {}};
    } catch (const std::exception& e) {
        return {AssetStatus::Failed, nullptr,
                Format("Asset `{0}` could not be loaded: {1}", address, e.what())};
    }
}

// Shared by the cache, the running load and all waiters. The outcome fields mean nothing until
// `Loading` is false. The key pairs address with type, so one address loaded as two types has two
// entries.
struct Entry {
    bool Loading = true;
    int References = 0;
    AssetStatus Status = AssetStatus::Failed;
    std::shared_ptr<void> Asset;
    std::string Error;
    TaskCompletionSource<void> Done;
};
using Key = std::pair<std::string, const void*>;
using EntryMap = std::map<Key, std::shared_ptr<Entry>>;

// The read and the load, as run on a worker thread.
struct LoadJob {
    // Held by value, so a new content root or loader registered meanwhile does not affect a load
    // already under way.
    fs::path Root;
    std::string Relative;
    bool FromCatalogue = false;
    std::string Address;
    std::function<std::shared_ptr<void>(const std::string&)> Load;
    Outcome operator()() const { return ReadAndLoad(Root, Relative, FromCatalogue, Address, Load); }
};

// One shared load: its outcome goes to the entry, whose waiters then resume. A failed entry leaves the
// cache. `keepAlive` holds the map's owner.
Task<void> RunLoad([[maybe_unused]] std::shared_ptr<void> keepAlive, EntryMap* entries,
                   std::shared_ptr<Entry> entry, Key key, LoadJob job) {
    Outcome outcome;
    try {
        outcome = co_await RunOnWorker(std::move(job));
    } catch (const std::exception& e) {
        outcome = Outcome{AssetStatus::Failed, nullptr,
                          Format("Asset `{0}` could not be loaded: {1}", key.first, e.what())};
    }
    // All fields are set before `Done` completes, because waiters read them as soon as they
    // resume.
    entry->Loading = false;
    entry->Status = outcome.Status;
    entry->Asset = std::move(outcome.Asset);
    entry->Error = std::move(outcome.Error);
    // Removing a failed entry lets the next request try again. Current waiters hold the entry
    // themselves and still get its error. The identity check spares any other entry stored under
    // the key.
    if (entry->Status != AssetStatus::Loaded) {
        auto found = entries->find(key);
        if (found != entries->end() && found->second == entry) {
            entries->erase(found);
        }
    }
    entry->Done.TrySetResult();
}

} // namespace

// Held by `shared_ptr` so that a running load keeps the map it writes to, even after the
// `AssetSystem` is destroyed.
struct AssetSystem::State {
    struct Loader {
        const std::string* TypeName = nullptr;
        ErasedLoader Load;
    };

    fs::path Root;
    Catalogue Addresses;
    std::map<const void*, Loader> Loaders;
    EntryMap Entries;
};

AssetSystem::AssetSystem(fs::path contentRoot) : _state(std::make_shared<State>()) {
    RegisterLoader<TextAsset>(
        [](const std::string& text) { return std::make_shared<TextAsset>(TextAsset{text}); });
    SetContentRoot(std::move(contentRoot));
}

AssetSystem::~AssetSystem() = default;

// Cached entries stay as they are; the new root and catalogue apply to loads started from now on.
void AssetSystem::SetContentRoot(fs::path contentRoot) {
    _state->Root = std::move(contentRoot);
    _state->Addresses = ReadCatalogue(_state->Root);
}

const fs::path& AssetSystem::GetContentRoot() const {
    return _state->Root;
}

// Registering a type again replaces its loader.
void AssetSystem::RegisterErased(const void* type, const std::string* typeName, ErasedLoader loader) {
    _state->Loaders[type] = State::Loader{typeName, std::move(loader)};
}

// Takes the state and address by value, since the coroutine can outlive the caller's arguments and
// the `AssetSystem`.
Task<AssetSystem::ErasedResult> AssetSystem::LoadErased(std::shared_ptr<State> state, std::string address,
                                                        const void* type) {
    Key key{address, type};
    std::shared_ptr<Entry> entry;
    if (auto found = state->Entries.find(key); found != state->Entries.end()) {
        entry = found->second;
    } else {
        auto loader = state->Loaders.find(type);
        if (loader == state->Loaders.end()) {
            co_return ErasedResult{
                AssetStatus::Failed, nullptr,
                Format("No asset loader is registered for the type of asset `{0}`", address)};
        }
        auto mapped = state->Addresses.find(address);
        const bool fromCatalogue = mapped != state->Addresses.end();
        std::string relative = fromCatalogue ? mapped->second : address;
        if (address.empty() || !IsSafeRelativePath(relative)) {
            co_return ErasedResult{AssetStatus::InvalidAddress, nullptr, LeavesRoot(address)};
        }
        entry = std::make_shared<Entry>();
        // Stored before the load starts, so that a second request joins it and a failure finds it
        // to remove.
        state->Entries[key] = entry;
        RunLoad(state, &state->Entries, entry, key,
                LoadJob{state->Root, std::move(relative), fromCatalogue, address, loader->second.Load})
            .Forget();
    }
    if (entry->Loading) {
        co_await entry->Done.GetTask();
    }
    if (entry->Status != AssetStatus::Loaded) {
        co_return ErasedResult{entry->Status, nullptr, entry->Error};
    }
    // An earlier waiter may have released the last reference meanwhile: the entry comes back.
    auto& slot = state->Entries[key];
    // `operator[]` leaves a null slot for a missing key. If waiters A and B share a load and A
    // releases its only reference before B resumes, the entry is gone; B puts it back and counts
    // 1.
    if (!slot) {
        slot = entry;
    }
    ++slot->References;
    co_return ErasedResult{AssetStatus::Loaded, slot->Asset, {}};
}

// Returns false when there is nothing to release: an unknown key, a load still running, or a
// loaded entry no waiter has counted yet. Erasing drops only the cache's hold, so an asset lives
// on while a caller keeps its pointer.
bool AssetSystem::ReleaseErased(std::string_view address, const void* type) {
    auto found = _state->Entries.find(Key{std::string(address), type});
    if (found == _state->Entries.end() || found->second->Loading || found->second->References <= 0) {
        return false;
    }
    if (--found->second->References == 0) {
        _state->Entries.erase(found);
    }
    return true;
}

// Gives 0 during the first load as well, since references are counted only after it succeeds.
int AssetSystem::ReferenceCountErased(std::string_view address, const void* type) const {
    auto found = _state->Entries.find(Key{std::string(address), type});
    return found == _state->Entries.end() ? 0 : found->second->References;
}

} // namespace engine::assets
