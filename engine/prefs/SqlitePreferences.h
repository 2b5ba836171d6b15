#pragma once

#include "engine/prefs/IPreferences.h"
#include "engine/prefs/PreferenceMap.h"

#include <filesystem>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

// Preferences in an SQLite file (WAL, synchronous=FULL). All values are read into memory when the store
// opens; Set/Delete change memory at once and Save() writes the pending changes in one transaction. The
// destructor saves what is still pending. A file that is corrupt or cannot be read is reported once,
// moved aside as "<name>.corrupt" (or "<name>.corrupt-2", ...), and replaced by an empty store. When no
// file can be used at all the store lives in memory for the session. The folder is created 0700 and the
// file kept 0600.
class SqlitePreferences final : public IPreferences {
public:
    // Opens the store at DefaultPath().
    SqlitePreferences();
    explicit SqlitePreferences(std::filesystem::path path);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    // $LUMAKIN_PREFS_PATH when set; else $XDG_DATA_HOME/lumakin/preferences.db; else
    // ~/.local/share/lumakin/preferences.db.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& Path() const { return _path; }
    // False when the store could not open any file and keeps its values in memory only.
    bool IsPersistent() const { return _db != nullptr; }

    // The durability settings of the open file, as SQLite reports them: the journal mode ("wal") and the
    // synchronous level (2: FULL). Empty and -1 without a file.
    struct Durability {
        std::string JournalMode;
        int Synchronous = -1;
    };
    Durability GetDurability() const;

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

private:
    void Open();
    void Close();

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    PreferenceMap _values;
    std::set<std::string, std::less<>> _dirtyKeys;
    bool _clearPending = false;
};

} // namespace engine
