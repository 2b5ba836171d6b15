#pragma once

#include <string_view>

namespace engine {
class IPreferences;
}

namespace game {

// Booleans in the preference store, kept as the integers 1 and 0.
class PlayerPrefsExtension {
public:
    static constexpr int True = 1;
    static constexpr int False = 0;

    static void SetBool(engine::IPreferences& preferences, std::string_view key, bool value);
    // Whether the integer under `key` (the default as 1 or 0 when absent) is 1.
    static bool GetBool(const engine::IPreferences& preferences, std::string_view key, bool defaultValue);
};

} // namespace game
