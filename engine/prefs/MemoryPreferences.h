/*
 * Passes each call to a PreferenceMap, the same class SqlitePreferences reads from, so lookups
 * follow the same type rules without touching a disk.
 */
#pragma once

#include "engine/prefs/IPreferences.h"
#include "engine/prefs/PreferenceMap.h"

namespace engine {

// Preferences kept in memory only, for tests. Save() stores nothing and only counts the calls.
class MemoryPreferences final : public IPreferences {
public:
    bool HasKey(std::string_view key) const override { return _values.Has(key); }

    // The explicit template argument selects the type to look for: a stored float is not converted
    // but gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        return _values.Get<std::int32_t>(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return _values.Get<float>(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return _values.Get<std::string>(key, defaultValue);
    }

    void SetInt(std::string_view key, std::int32_t value) override { _values.Set(key, value); }
    void SetFloat(std::string_view key, float value) override { _values.Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        // Builds an owned string, because the view may not outlive the call.
        _values.Set(key, std::string(value));
    }

    // Erase's result is dropped, so deleting a missing key is no error.
    void DeleteKey(std::string_view key) override { _values.Erase(key); }
    void DeleteAll() override { _values.Clear(); }

    // Counts each call, even when nothing changed since the last one.
    void Save() override { ++_saveCount; }
    int SaveCount() const { return _saveCount; }

private:
    PreferenceMap _values;
    int _saveCount = 0;
};

} // namespace engine
