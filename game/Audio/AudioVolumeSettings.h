#pragma once

#include <string_view>

namespace engine {
class IPreferences;
}

namespace game {

// The player's sound settings as the preference store keeps them, read and written only here: the
// effects and music toggles (1 on, 0 off; on when absent) and the linear level of each mixer group (0 to 1;
// 1 when absent, for both groups and for every reader). The mixer takes the levels in decibels.
class AudioVolumeSettings {
public:
    static constexpr std::string_view SfxToggleKey = "SFXToggle";
    static constexpr std::string_view MusicToggleKey = "MusicToggle";
    static constexpr std::string_view SfxVolumeLevelKey = "SFXVolumeLevel";
    static constexpr std::string_view MusicVolumeLevelKey = "MusicVolumeLevel";
    // The mixer's exposed parameters, in decibels.
    static constexpr std::string_view SfxVolumeParameter = "SFXVolume";
    static constexpr std::string_view MusicVolumeParameter = "MusicVolume";

    static constexpr float DefaultVolumeLevel = 1.0f;
    static constexpr float MutedDecibels = -80.0f;
    // The smallest linear level the decibel rule takes (-80 dB).
    static constexpr float MinimumVolumeLevel = 0.0001f;

    explicit AudioVolumeSettings(engine::IPreferences& preferences) : _preferences(preferences) {}

    bool IsSfxOn() const;
    bool IsMusicOn() const;
    // Write the toggle and save the store.
    void SetSfxOn(bool on);
    void SetMusicOn(bool on);

    float GetSfxVolumeLevel() const;
    float GetMusicVolumeLevel() const;

    // What each mixer parameter is set to: the group's level in decibels while its toggle is on, muted
    // otherwise.
    float GetSfxDecibels() const;
    float GetMusicDecibels() const;

    // 20 × log10(max(linear, 0.0001)).
    static float LinearToDecibels(float linearVolume);

private:
    engine::IPreferences& _preferences;
};

} // namespace game
