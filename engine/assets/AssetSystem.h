#pragma once

#include "engine/async/Task.h"
#include "engine/di/TypeName.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::assets {

// The text of a text asset, as stored (bytes, not checked as UTF-8).
struct TextAsset {
    std::string Text;
};

enum class AssetStatus {
    Loaded,
    NotFound,       // no asset at that address: not in the catalogue and no such file
    InvalidAddress, // the address (or its catalogue entry) would leave the content root
    Failed,         // the asset exists but could not be loaded: unreadable, a loader error, no loader
};

template <class T> struct AssetResult {
    AssetStatus Status = AssetStatus::Failed;
    std::shared_ptr<T> Asset; // set when Loaded
    std::string Error;        // why, when not Loaded
    bool IsLoaded() const { return Status == AssetStatus::Loaded; }
};

// Content assets loaded by address from the content root (by default "content", relative to the
// working directory).
//
// Addresses: the catalogue file "assets.json" at the content root is a JSON object mapping addresses to
// file paths relative to the root, for example {"Orvells_UnlockableAddressablesBasicDataBaked":
// "catalogue/unlockables.json"}. An address the catalogue lacks names a file by its own relative path
// ("ui/intro.txt"). Either way the path must stay inside the root: absolute paths, ".." and links that
// lead outside give InvalidAddress. A catalogue entry whose file is missing is a failure, while an
// address that is neither in the catalogue nor a file is NotFound.
//
// Types: TextAsset is built in; other types need a loader (RegisterLoader) that turns the file's text
// into the asset, for example a JSON record. The file is read and the loader runs on a worker thread:
// loaders must not touch main-thread state. Results arrive on the frame loop's thread (the Posted phase
// of a later frame).
//
// References: each Loaded result holds one reference to the asset of its (address, type); Release gives
// one back, and the asset is dropped from the cache when none remain. Requests for an (address, type)
// that is loading share that one load. Failed loads are not cached.
//
// Single-threaded API: call it on the frame loop's thread.
class AssetSystem {
public:
    static constexpr const char* CatalogueFileName = "assets.json";

    explicit AssetSystem(std::filesystem::path contentRoot = "content");
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // Changes the root and reads its catalogue again (a missing catalogue is an empty one; an unreadable
    // one is logged and treated as empty). Assets already loaded stay until released.
    void SetContentRoot(std::filesystem::path contentRoot);
    const std::filesystem::path& GetContentRoot() const;

    // The loader of assets of type T; replaces an earlier one.
    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& text)> loader) {
        RegisterErased(TypeKey<T>(), &di::TypeName<T>(),
                       [loader = std::move(loader)](const std::string& text) -> std::shared_ptr<void> {
                           return loader(text);
                       });
    }

    template <class T> Task<AssetResult<T>> LoadAsync(std::string address) {
        ErasedResult result = co_await LoadErased(_state, std::move(address), TypeKey<T>());
        co_return AssetResult<T>{result.Status, std::static_pointer_cast<T>(std::move(result.Asset)),
                                 std::move(result.Error)};
    }

    // Gives back one reference taken by a Loaded result; false (and nothing changes) when none is held.
    template <class T> bool Release(std::string_view address) { return ReleaseErased(address, TypeKey<T>()); }
    template <class T> int GetReferenceCount(std::string_view address) const {
        return ReferenceCountErased(address, TypeKey<T>());
    }

private:
    struct State;
    struct ErasedResult {
        AssetStatus Status = AssetStatus::Failed;
        std::shared_ptr<void> Asset;
        std::string Error;
    };
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;

    template <class T> static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

    void RegisterErased(const void* type, const std::string* typeName, ErasedLoader loader);
    static Task<ErasedResult> LoadErased(std::shared_ptr<State> state, std::string address, const void* type);
    bool ReleaseErased(std::string_view address, const void* type);
    int ReferenceCountErased(std::string_view address, const void* type) const;

    std::shared_ptr<State> _state;
};

} // namespace engine::assets
