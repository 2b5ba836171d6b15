#pragma once

#include "engine/json/JsonCodec.h"

#include <optional>
#include <string>

namespace game {

// One memory the service keeps about the user.
struct Memory {
    std::optional<std::string> Id;
    std::optional<std::string> Content;

    bool operator==(const Memory&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<Memory>("Memory", Member("Id", &Memory::Id), Member("Content", &Memory::Content));
    }
};

} // namespace game
