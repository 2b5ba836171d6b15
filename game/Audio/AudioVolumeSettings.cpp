/*
 * Keeps the sound and music switches and levels in the preferences and converts them to decibels.
 */
#include "game/Audio/AudioVolumeSettings.h"

#include "engine/prefs/IPreferences.h"
#include "game/Utils/PlayerPrefsExtension.h"

#include <algorithm>
#include <cmath>

namespace game {

bool AudioVolumeSettings::IsSfxOn() const {
    // Sound counts as on until the player has stored a choice.
    return PlayerPrefsExtension::GetBool(_preferences, SfxToggleKey, true);
}

bool AudioVolumeSettings::IsMusicOn() const {
    return PlayerPrefsExtension::GetBool(_preferences, MusicToggleKey, true);
}

void AudioVolumeSettings::SetSfxOn(bool on) {
    PlayerPrefsExtension::SetBool(_preferences, SfxToggleKey, on);
    // Writes the change out at once, so it does not depend on a later save.
    _preferences.Save();
}

void AudioVolumeSettings::SetMusicOn(bool on) {
    PlayerPrefsExtension::SetBool(_preferences, MusicToggleKey, on);
    _preferences.Save();
}

float AudioVolumeSettings::GetSfxVolumeLevel() const {
    return _preferences.GetFloat(SfxVolumeLevelKey, DefaultVolumeLevel);
}

float AudioVolumeSettings::GetMusicVolumeLevel() const {
    return _preferences.GetFloat(MusicVolumeLevelKey, DefaultVolumeLevel);
}

float AudioVolumeSettings::GetSfxDecibels() const {
    // Switching off overrides the level without erasing it, so switching on again restores the
    // former volume.
    return IsSfxOn() ? LinearToDecibels(GetSfxVolumeLevel()) : MutedDecibels;
}

float AudioVolumeSettings::GetMusicDecibels() const {
    return IsMusicOn() ? LinearToDecibels(GetMusicVolumeLevel()) : MutedDecibels;
}

float AudioVolumeSettings::LinearToDecibels(float linearVolume) {
    // Full volume 1.0 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. The lower bound keeps zero
    // away from log10, which would return minus infinity.
    return 20.0f * std::log10(std::max(linearVolume, MinimumVolumeLevel));
}

} // namespace game
