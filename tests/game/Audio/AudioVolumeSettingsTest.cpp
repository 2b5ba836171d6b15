/*
 * Checks how saved volume levels and on/off toggles are read, written and turned into mixer
 * decibels. The settings read the preferences again on each query, so a value written directly to
 * the store takes effect without a new settings object.
 */
#include "game/Audio/AudioVolumeSettings.h"

#include "engine/prefs/MemoryPreferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using game::AudioVolumeSettings;

TEST(AudioVolumeSettingsTest, WithNothingSavedBothGroupsAreOnAtLinearOne) {
    engine::MemoryPreferences preferences;
    const AudioVolumeSettings settings(preferences);
    EXPECT_TRUE(settings.IsSfxOn());
    EXPECT_TRUE(settings.IsMusicOn());
    EXPECT_FLOAT_EQ(settings.GetSfxVolumeLevel(), 1.0f);
    EXPECT_FLOAT_EQ(settings.GetMusicVolumeLevel(), 1.0f);
    EXPECT_FLOAT_EQ(settings.GetSfxDecibels(), 0.0f) << "opening the settings changes nothing by itself";
    EXPECT_FLOAT_EQ(settings.GetMusicDecibels(), 0.0f);
}

// Decibels are 20 * log10(level): 0.5 gives 20 * -0.30103 = -6.0206. Zero and negative levels have
// no logarithm and take the floor of -80. Levels above 1 are not capped, so 2 gives +6.0206.
TEST(AudioVolumeSettingsTest, LevelsBecomeDecibelsWithAFloorAndMutedGroupsAreMinus80) {
    struct Row {
        float Linear;
        float Decibels;
    };
    const std::vector<Row> rows = {
        {1.0f, 0.0f},      {0.5f, -6.0206f}, {0.15f, -16.4782f}, {0.1f, -20.0f},
        {0.0001f, -80.0f}, {0.0f, -80.0f},   {-1.0f, -80.0f},    {2.0f, 6.0206f},
    };
    engine::MemoryPreferences preferences;
    AudioVolumeSettings settings(preferences);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Linear);
        EXPECT_NEAR(AudioVolumeSettings::LinearToDecibels(row.Linear), row.Decibels, 1e-3);
        preferences.SetFloat("SFXVolumeLevel", row.Linear);
        preferences.SetFloat("MusicVolumeLevel", row.Linear);
        EXPECT_NEAR(settings.GetSfxDecibels(), row.Decibels, 1e-3);
        EXPECT_NEAR(settings.GetMusicDecibels(), row.Decibels, 1e-3);
    }
    settings.SetSfxOn(false);
    EXPECT_FLOAT_EQ(settings.GetSfxDecibels(), -80.0f);
    // The loop left both saved levels at 2, and muting the effects must not touch the music.
    EXPECT_NEAR(settings.GetMusicDecibels(), 6.0206f, 1e-3);
    settings.SetMusicOn(false);
    EXPECT_FLOAT_EQ(settings.GetMusicDecibels(), -80.0f);
}

TEST(AudioVolumeSettingsTest, TogglesAreSavedAsOneOrZero) {
    engine::MemoryPreferences preferences;
    AudioVolumeSettings settings(preferences);
    settings.SetSfxOn(false);
    settings.SetMusicOn(true);
    // The fallback of -1 tells a toggle that was never written from one saved as 0. Each setter
    // also saves once, hence the count of 2.
    EXPECT_EQ(preferences.GetInt("SFXToggle", -1), 0);
    EXPECT_EQ(preferences.GetInt("MusicToggle", -1), 1);
    EXPECT_EQ(preferences.SaveCount(), 2);
    preferences.SetInt("MusicToggle", 2);
    EXPECT_FALSE(settings.IsMusicOn()) << "only 1 is on";
}
