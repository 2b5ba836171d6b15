#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/async/Task.h"
#include "engine/async/Worker.h"
#include "engine/json/JsonCodec.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {

// Loads a baked JSON data asset by address: the text asset is read and released, then parsed off the
// main thread with "$type" tags honoured.
class AddressablesBakedDataLoader {
public:
    // Throws std::runtime_error when there is no asset or the text is empty or null, and the codec's
    // JsonError when the text does not parse as a T. The asset system must outlive the load.
    template <class T>
    static engine::Task<T> LoadBakedData(engine::assets::AssetSystem& assets, std::string address) {
        engine::assets::AssetSystem* system = &assets;
        engine::assets::AssetResult<engine::assets::TextAsset> asset =
            co_await system->LoadAsync<engine::assets::TextAsset>(address);
        if (!asset.IsLoaded()) {
            throw std::runtime_error("Could not load baked data asset. Was data baked?");
        }
        std::string text = asset.Asset->Text;
        asset.Asset.reset();
        system->Release<engine::assets::TextAsset>(address);
        std::optional<T> data = co_await LoadBakedDataFromJson<T>(std::move(text));
        if (!data) {
            throw std::runtime_error("Could not deserialize baked data asset");
        }
        co_return std::move(*data);
    }

    // Parses on a worker thread (in place where there are none); the result arrives on the main thread.
    template <class T> static engine::Task<std::optional<T>> LoadBakedDataFromJson(std::string text) {
        return engine::RunOnWorker([text = std::move(text)] { return ActualLoadBakedData<T>(text); });
    }

    // Nothing for an empty text or the text null; throws JsonError when the text is not a T.
    template <class T> static std::optional<T> ActualLoadBakedData(const std::string& text) {
        return engine::json::ReadOptional<T>(text);
    }
};

} // namespace game
