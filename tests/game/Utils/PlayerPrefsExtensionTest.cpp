/*
 * Checks how PlayerPrefsExtension keeps booleans as integers, with a new in-memory store in each
 * test.
 */
#include "game/Utils/PlayerPrefsExtension.h"
#include "engine/prefs/MemoryPreferences.h"

#include <gtest/gtest.h>

using game::PlayerPrefsExtension;

TEST(PlayerPrefsExtensionTest, BooleansAreStoredAsOneAndZero) {
    engine::MemoryPreferences preferences;
    PlayerPrefsExtension::SetBool(preferences, "Sound", true);
    PlayerPrefsExtension::SetBool(preferences, "Music", false);
    // The default of -1 is neither stored value, so a key that was never written cannot pass for
    // false.
    EXPECT_EQ(preferences.GetInt("Sound", -1), 1);
    EXPECT_EQ(preferences.GetInt("Music", -1), 0);
    EXPECT_TRUE(PlayerPrefsExtension::GetBool(preferences, "Sound", false));
    EXPECT_FALSE(PlayerPrefsExtension::GetBool(preferences, "Music", true));
}

TEST(PlayerPrefsExtensionTest, AbsentKeysGiveTheDefaultAndOnlyOneReadsAsTrue) {
    engine::MemoryPreferences preferences;
    EXPECT_TRUE(PlayerPrefsExtension::GetBool(preferences, "Absent", true));
    EXPECT_FALSE(PlayerPrefsExtension::GetBool(preferences, "Absent", false));
    preferences.SetInt("Two", 2);
    // The key is present, so the default of true is not used, and 2 reads as false.
    EXPECT_FALSE(PlayerPrefsExtension::GetBool(preferences, "Two", true));
    preferences.SetString("Text", "1");
    EXPECT_TRUE(PlayerPrefsExtension::GetBool(preferences, "Text", true)) << "another type reads as absent";
}
