/*
 * Holds the turn detection settings with usable defaults, nested as "turn_detection" in the
 * realtime options.
 */
#pragma once

#include "engine/json/JsonCodec.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The service's detection of the end of the user's turn.
struct TurnDetectionOptions {
    // May be null by its type but is Required in JSON, so the default keeps a fresh value
    // writable.
    std::optional<std::string> Type = "server_vad";
    double Threshold = 0.5;
    std::int32_t PrefixPaddingMs = 500;
    std::int32_t SilenceDurationMs = 100;

    bool operator==(const TurnDetectionOptions&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        // With all four Required, the defaults serve values made in code; they do not fill gaps in
        // JSON being read.
        return Record<TurnDetectionOptions>(
            "TurnDetectionOptions", Member("type", &TurnDetectionOptions::Type, Required),
            Member("threshold", &TurnDetectionOptions::Threshold, Required),
            Member("prefix_padding_ms", &TurnDetectionOptions::PrefixPaddingMs, Required),
            Member("silence_duration_ms", &TurnDetectionOptions::SilenceDurationMs, Required));
    }
};

} // namespace game
