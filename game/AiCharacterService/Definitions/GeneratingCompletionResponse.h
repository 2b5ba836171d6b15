#pragma once

#include "engine/json/JsonCodec.h"

#include <string_view>

namespace game {

// The user's turn was committed; its transcript follows.
struct GeneratingCompletionResponse {
    static constexpr std::string_view Type = "generating_completion";

    bool operator==(const GeneratingCompletionResponse&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<GeneratingCompletionResponse>("GeneratingCompletionResponse", Fixed("type", Type));
    }
};

} // namespace game
