/*
 * Holds a gradient as two independent key lists, each key with its own time, and describes how
 * they nest in JSON: the gradient's record names the lists, and each key type brings its own
 * record. It only stores the data; the order, time range and number of keys are not checked here.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Utils/SerializableColor.h"

#include <vector>

namespace game {

// A colour gradient as authored: colour keys and alpha keys along 0 to 1.
struct SerializableGradient {
    struct ColorKey {
        // The key's colour; its alpha is not used.
        SerializableColor Color;
        float Time = 0.0f;

        // The unused alpha counts here too: two keys that differ only in Color.a compare unequal.
        bool operator==(const ColorKey&) const = default;

        static constexpr auto JsonRecord() {
            return engine::json::Record<ColorKey>("GradientColorKey",
                                                  engine::json::Member("Color", &ColorKey::Color),
                                                  engine::json::Member("Time", &ColorKey::Time));
        }
    };

    struct AlphaKey {
        float Alpha = 1.0f;
        float Time = 0.0f;

        bool operator==(const AlphaKey&) const = default;

        static constexpr auto JsonRecord() {
            return engine::json::Record<AlphaKey>("GradientAlphaKey",
                                                  engine::json::Member("Alpha", &AlphaKey::Alpha),
                                                  engine::json::Member("Time", &AlphaKey::Time));
        }
    };

    std::vector<ColorKey> ColorKeys;
    std::vector<AlphaKey> AlphaKeys;

    // The lists compare element by element, so the same keys in another order make a different
    // gradient.
    bool operator==(const SerializableGradient&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<SerializableGradient>(
            "SerializableGradient", engine::json::Member("ColorKeys", &SerializableGradient::ColorKeys),
            engine::json::Member("AlphaKeys", &SerializableGradient::AlphaKeys));
    }
};

} // namespace game
