#pragma once

#include "engine/json/JsonCodec.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

// The text of the content file at `address`, a path relative to the content root. Throws
// std::invalid_argument for an address that would leave the root, and std::runtime_error naming the file
// when it cannot be read.
std::string ReadContentText(const std::filesystem::path& contentRoot, std::string_view address);

// The record of type T held by the content file at `address`, read as the scene is built. Throws as
// ReadContentText, and engine::json::JsonError for a file that is not a T.
template <class T>
std::shared_ptr<const T> ReadContentRecord(const std::filesystem::path& contentRoot,
                                           std::string_view address) {
    return std::make_shared<const T>(engine::json::ReadOrThrow<T>(ReadContentText(contentRoot, address)));
}

template <class T>
std::vector<std::shared_ptr<const T>> ReadContentRecords(const std::filesystem::path& contentRoot,
                                                         const std::vector<std::string>& addresses) {
    std::vector<std::shared_ptr<const T>> records;
    records.reserve(addresses.size());
    for (const auto& address : addresses) {
        records.push_back(ReadContentRecord<T>(contentRoot, address));
    }
    return records;
}

} // namespace scene
