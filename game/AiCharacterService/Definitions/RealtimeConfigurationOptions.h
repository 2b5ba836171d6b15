/*
 * Groups the tuning values that RealtimeConfig nests under "config".
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/TurnDetectionOptions.h"

#include <optional>

namespace game {

struct RealtimeConfigurationOptions {
    std::optional<double> Temperature;
    // Null until set: the defaults of TurnDetectionOptions come into play only once a value is
    // placed here, not for a default-made options record.
    std::optional<TurnDetectionOptions> TurnDetection;

    bool operator==(const RealtimeConfigurationOptions&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<RealtimeConfigurationOptions>(
            "RealtimeConfigurationOptions", Member("temperature", &RealtimeConfigurationOptions::Temperature),
            Member("turn_detection", &RealtimeConfigurationOptions::TurnDetection));
    }
};

} // namespace game
