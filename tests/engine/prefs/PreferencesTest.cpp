/*
 * Runs one set of tests against both the in-memory and the SQLite store, so that either can stand
 * behind IPreferences with the same results. The fixture builds the store named by the type
 * parameter, and the tests reach it only through the interface. They cover defaults, strict
 * typing, deletion and extreme values.
 */
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"

#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace engine;

namespace {

// Behaviour both stores share, run against each.
template <class T> class PreferencesTest : public ::testing::Test {
protected:
    // The SQLite store is given a file in the temporary folder; `if constexpr` drops the branch
    // that does not fit T, so the other store needs no path constructor.
    PreferencesTest() {
        if constexpr (std::is_same_v<T, SqlitePreferences>) {
            _prefs = std::make_unique<SqlitePreferences>(_folder.Path() / "preferences.db");
        } else {
            _prefs = std::make_unique<T>();
        }
    }
    IPreferences& Prefs() { return *_prefs; }

private:
    engine::testing::TempFolder _folder;
    // Declared after the folder so that it is destroyed first, which closes the store while its
    // file's folder still exists.
    std::unique_ptr<IPreferences> _prefs;
};

using Stores = ::testing::Types<MemoryPreferences, SqlitePreferences>;
TYPED_TEST_SUITE(PreferencesTest, Stores);

} // namespace

TYPED_TEST(PreferencesTest, MissingKeysReadAsTheDefault) {
    // The base class depends on the type parameter, so its members are found only through
    // `this->`.
    IPreferences& prefs = this->Prefs();
    EXPECT_FALSE(prefs.HasKey("SFXToggle"));
    EXPECT_EQ(prefs.GetInt("SFXToggle", 1), 1);
    EXPECT_EQ(prefs.GetFloat("voicethreshold", 0.01f), 0.01f);
    EXPECT_EQ(prefs.GetString("name", "none"), "none");
}

TYPED_TEST(PreferencesTest, EachTypeReadsBackAndOtherTypesReadAsTheDefault) {
    IPreferences& prefs = this->Prefs();
    prefs.SetInt("i", -7);
    prefs.SetFloat("f", 0.15f);
    prefs.SetString("s", "caf\xC3\xA9");

    EXPECT_EQ(prefs.GetInt("i", 0), -7);
    EXPECT_EQ(prefs.GetFloat("f", 0), 0.15f);
    EXPECT_EQ(prefs.GetString("s", ""), "caf\xC3\xA9");

    // A value is not converted: the int -7 read as a float gives the default 2.5, not -7.0.
    EXPECT_EQ(prefs.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetInt("f", 3), 3);
    EXPECT_EQ(prefs.GetString("f", "d"), "d");
    EXPECT_EQ(prefs.GetInt("s", 4), 4);
    EXPECT_EQ(prefs.GetFloat("s", 5.5f), 5.5f);

    prefs.SetString("i", "now text"); // a set replaces the type too
    EXPECT_EQ(prefs.GetInt("i", 9), 9);
    EXPECT_EQ(prefs.GetString("i", ""), "now text");
}

TYPED_TEST(PreferencesTest, DeleteKeyAndDeleteAll) {
    IPreferences& prefs = this->Prefs();
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    prefs.DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    prefs.DeleteKey("never set");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a", 5), 5);
    EXPECT_TRUE(prefs.HasKey("b"));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    prefs.SetInt("c", 3);
    EXPECT_EQ(prefs.GetInt("c", 0), 3);
}

TYPED_TEST(PreferencesTest, ExtremeValues) {
    IPreferences& prefs = this->Prefs();
    prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
    prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
    prefs.SetString("empty", "");
    EXPECT_EQ(prefs.GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
    // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 0)));
    EXPECT_EQ(prefs.GetFloat("inf", 0), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(prefs.HasKey("empty"));
    // An empty string counts as a stored value and must not fall back to the default.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
}
