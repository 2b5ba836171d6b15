/*
 * Keeps settings in a map in memory and carries changes over to a SQLite file on Save. Opening
 * makes the file owner-only, checks it and loads every row; a file that is itself at fault is
 * renamed and replaced by an empty store, while other failures leave _db null and the store works
 * from memory. Reads use the map alone. Sets and deletes change the map at once and note the key
 * in _dirtyKeys, or the whole table in _clearPending; Save writes these notes in one transaction
 * and drops them after the commit.
 */
#include "engine/prefs/SqlitePreferences.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// These numbers are stored in the type column, so changing one would make existing files read
// wrongly.
constexpr int IntType = 0;
constexpr int FloatType = 1;
constexpr int StringType = 2;

// Why a store could not be opened, and whether the file itself is to blame (so that it is moved aside)
// rather than the surroundings (a full disk, a busy lock, a missing folder), which leave it untouched.
struct OpenFailure {
    std::string Reason;
    bool FileAtFault = false;
};

bool IsFileFault(int code) {
    // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_INDEX
    // is 779, and 779 & 0xFF is 11, SQLITE_CORRUPT.
    switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_ERROR: // the file holds a database of another layout
        return true;
    default:
        return false;
    }
}

OpenFailure SqliteFailure(sqlite3* db, int code) {
    // The handle can be null when opening ran out of memory, and then the text comes from the
    // code. The message is copied into the string here because SQLite may overwrite or free it on
    // a later call.
    return {db ? sqlite3_errmsg(db) : sqlite3_errstr(code), IsFileFault(code)};
}

// Owns a prepared statement and finalises it at the end of its scope. That has to happen before
// sqlite3_close, which refuses to close a connection with live statements. A failed prepare leaves
// the pointer null, and finalising null does nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { _code = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr); }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareCode() const { return _code; }
    sqlite3_stmt* operator*() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _code = SQLITE_OK;
};

// Binding an empty view directly could pass a null pointer, which SQLite stores as NULL: the NOT
// NULL key column would refuse it, and ReadValue would refuse such a string value.
// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    if (bytes.empty()) {
        return sqlite3_bind_zeroblob(statement, index, 0); // an empty blob, not NULL
    }
    return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

// Works on bytes and a length, so strings with embedded zeros survive. The blob is fetched before
// its size, the order SQLite asks for, and an empty blob comes back as a null pointer.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return data && size > 0 ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                            : std::string();
}

// Reads one stored value; nullopt when the row is not one this store writes.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    // Must be read before any sqlite3_column_* call converts the value, as the reported type is
    // undefined afterwards.
    const int storage = sqlite3_column_type(statement, valueColumn);
    switch (sqlite3_column_int(statement, typeColumn)) {
    case IntType: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, valueColumn);
        // An out-of-range number such as 2147483648 is refused, not wrapped to a negative one.
        if (storage != SQLITE_INTEGER || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return PreferenceValue(static_cast<std::int32_t>(value));
    }
    case FloatType:
        if (storage == SQLITE_NULL) {
            return PreferenceValue(std::numeric_limits<float>::quiet_NaN()); // SQLite stores NaN as NULL
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
            return std::nullopt;
        }
        return PreferenceValue(static_cast<float>(sqlite3_column_double(statement, valueColumn)));
    case StringType:
        if (storage != SQLITE_BLOB && storage != SQLITE_TEXT) {
            return std::nullopt;
        }
        return PreferenceValue(ColumnBytes(statement, valueColumn));
    default:
        return std::nullopt;
    }
}

// Creates the missing folders of `folder`, each owner-only. Existing folders are left as they are.
std::optional<std::string> EnsureFolder(const fs::path& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? std::nullopt : std::optional<std::string>("not a folder");
    }
    // Parents come first: with only /a present, /a/b/c creates /a/b and then /a/b/c. The
    // comparison ends the recursion at the root, which is its own parent.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto error = EnsureFolder(folder.parent_path())) {
            return error;
        }
    }
    if (::mkdir(folder.c_str(), 0700) != 0) {
        // Another process may have created the folder since the stat above.
        if (errno == EEXIST) {
            return std::nullopt;
        }
        return std::string(std::strerror(errno));
    }
    ::chmod(folder.c_str(), 0700); // the umask may have taken bits away
    return std::nullopt;
}

// Creates the file owner-only, or makes an existing one owner-only, before SQLite opens it; SQLite gives
// its -wal and -shm files the same permissions.
std::optional<OpenFailure> PrepareFile(const fs::path& path) {
    // Passing 0600 at creation means a new file is at no moment readable by others. O_NONBLOCK
    // keeps the open from waiting on a special file, which the S_ISREG check then refuses.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        // These codes are blamed on whatever sits at the path, such as a folder or a file without
        // access, so it may be moved aside. Others, such as ENOSPC, count as trouble in the
        // surroundings.
        const bool fileAtFault = error == EACCES || error == EPERM || error == EISDIR || error == ELOOP ||
                                 error == ENXIO || error == EOVERFLOW || error == ETXTBSY;
        return OpenFailure{std::strerror(error), fileAtFault};
    }
    struct stat info {};
    std::optional<OpenFailure> failure;
    if (::fstat(fd, &info) != 0) {
        failure = OpenFailure{std::strerror(errno), false};
    } else if (!S_ISREG(info.st_mode)) {
        failure = OpenFailure{"not a regular file", true};
    } else if ((info.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) {
        failure = OpenFailure{std::strerror(errno), true};
    }
    ::close(fd);
    return failure;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // Looks at a link itself, so a dangling one still exists. A status that cannot be read also
    // counts as existing, which keeps MoveAside from choosing that name.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    // Appends to the file name itself; operator/ would make a child path instead.
    result += suffix;
    return result;
}

// Opens and reads the store file; on success hands over the connection and the values.
std::optional<OpenFailure> OpenStore(const fs::path& path, sqlite3** opened, PreferenceMap* values) {
    if (auto failure = PrepareFile(path)) {
        return failure;
    }
    sqlite3* db = nullptr;
    const int openCode =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openCode != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. Its message is taken first, then
        // the handle is closed.
        OpenFailure failure = SqliteFailure(db, openCode);
        sqlite3_close(db);
        return failure;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to two seconds for another connection's lock before giving SQLITE_BUSY, which
    // IsFileFault does not hold against the file.
    sqlite3_busy_timeout(db, 2000);

    // Filled separately, so the caller's map stays untouched when a later step fails.
    PreferenceMap loaded;
    std::optional<OpenFailure> failure;
    // This and the next two lambdas share one contract: return true, or set failure and return
    // false.
    const auto run = [&](const char* sql) {
        const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            failure = SqliteFailure(db, code);
        }
        return code == SQLITE_OK;
    };
    // Opening alone does not read the file, so one that is no database shows up here. A sound
    // database yields the single row "ok"; otherwise the first row describes a problem.
    const auto check = [&]() {
        Statement statement(db, "PRAGMA quick_check");
        if (statement.PrepareCode() != SQLITE_OK) {
            failure = SqliteFailure(db, statement.PrepareCode());
            return false;
        }
        const int code = sqlite3_step(*statement);
        if (code != SQLITE_ROW) {
            failure = SqliteFailure(db, code);
            return false;
        }
        const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(*statement, 0));
        if (!result || std::strcmp(result, "ok") != 0) {
            failure = OpenFailure{"integrity check failed", true};
            return false;
        }
        return true;
    };
    const auto load = [&]() {
        // Selecting from a missing table gives SQLITE_ERROR, which IsFileFault blames on the file,
        // so without this lookup a brand-new file would be moved aside as corrupt.
        Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
        if (exists.PrepareCode() != SQLITE_OK) {
            failure = SqliteFailure(db, exists.PrepareCode());
            return false;
        }
        const int existsCode = sqlite3_step(*exists);
        if (existsCode == SQLITE_DONE) {
            return true; // a new store
        }
        if (existsCode != SQLITE_ROW) {
            failure = SqliteFailure(db, existsCode);
            return false;
        }
        Statement statement(db, "SELECT key, type, value FROM preferences");
        if (statement.PrepareCode() != SQLITE_OK) {
            failure = SqliteFailure(db, statement.PrepareCode());
            return false;
        }
        int code = SQLITE_OK;
        while ((code = sqlite3_step(*statement)) == SQLITE_ROW) {
            std::optional<PreferenceValue> value = ReadValue(*statement, 1, 2);
            // Save binds keys as blobs, so a key of any other type did not come from this store.
            // One such row condemns the whole file instead of being dropped silently.
            if (!value || sqlite3_column_type(*statement, 0) != SQLITE_BLOB) {
                failure = OpenFailure{"a row of an unknown form", true};
                return false;
            }
            loaded.Set(ColumnBytes(*statement, 0), std::move(*value));
        }
        // An error halfway through must not pass for a shorter store.
        if (code != SQLITE_DONE) {
            failure = SqliteFailure(db, code);
            return false;
        }
        return true;
    };
    // Everything is read and checked before this store writes anything, so that a bad file is moved aside
    // as it was found (SQLite itself may still fold in or drop a -wal file beside it).
    const bool ready = check() && load() && run("PRAGMA journal_mode=WAL") &&
                       run("PRAGMA synchronous=FULL") &&
                       run("CREATE TABLE IF NOT EXISTS preferences ("
                           "key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    // The chain stops at the first false, so failure holds the reason of that step. The lambdas'
    // statements are finalised by now, which lets the close succeed.
    if (!ready) {
        sqlite3_close(db);
        return failure;
    }
    *opened = db;
    *values = std::move(loaded);
    return std::nullopt;
}

// Moves a bad store file, with its journal files so that they stay a pair, to the first free name
// "<name>.corrupt", "<name>.corrupt-2", ...; returns that name.
fs::path MoveAside(const fs::path& path, std::error_code& error) {
    fs::path aside;
    for (int attempt = 1; attempt <= 1000 && aside.empty(); ++attempt) {
        const fs::path candidate =
            WithSuffix(path, attempt == 1 ? ".corrupt" : Format(".corrupt-{0}", attempt));
        // rename silently replaces an existing target, so the journal names must be free as well.
        // If "x.db.corrupt" is free but "x.db.corrupt-wal" exists, the next candidate is
        // "x.db.corrupt-2".
        if (!Exists(candidate) && !Exists(WithSuffix(candidate, "-wal")) &&
            !Exists(WithSuffix(candidate, "-journal"))) {
            aside = candidate;
        }
    }
    if (aside.empty()) {
        error = std::make_error_code(std::errc::file_exists);
        return aside;
    }
    // The main file goes first: if this rename fails, the journals have not moved and the set is
    // still together.
    fs::rename(path, aside, error);
    if (error) {
        return aside;
    }
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-journal"}) {
        if (Exists(WithSuffix(path, suffix))) {
            fs::rename(WithSuffix(path, suffix), WithSuffix(aside, suffix), ignored);
        }
    }
    fs::remove(WithSuffix(path, "-shm"), ignored); // only an index of the -wal file
    return aside;
}

} // namespace

SqlitePreferences::SqlitePreferences() : SqlitePreferences(DefaultPath()) {}

SqlitePreferences::SqlitePreferences(std::filesystem::path path) {
    std::error_code error;
    // An absolute path keeps its meaning if the working directory changes later. If it cannot be
    // worked out, the path is used as given.
    _path = fs::absolute(path, error);
    if (error) {
        _path = std::move(path);
    }
    Open();
}

SqlitePreferences::~SqlitePreferences() {
    // Writes changes made since the last Save; it needs the connection, so it comes before Close.
    Save();
    Close();
}

// The first usable source wins: the override, which names the file itself, then XDG_DATA_HOME,
// then the home folder from HOME or the user database. HOME set to /home/u puts the store below
// /home/u/.local/share.
std::filesystem::path SqlitePreferences::DefaultPath() {
    if (const char* overridden = std::getenv("LUMAKIN_PREFS_PATH"); overridden && *overridden) {
        return overridden;
    }
    const fs::path relative = fs::path("lumakin") / "preferences.db";
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        return dataHome / relative; // a relative XDG_DATA_HOME is invalid and ignored
    }
    fs::path home;
    if (const char* homeVariable = std::getenv("HOME"); homeVariable && *homeVariable) {
        home = homeVariable;
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return home / ".local" / "share" / relative;
}

// Each early return without a connection leaves a usable store: _db stays null, the map is empty,
// and Save then discards its notes.
void SqlitePreferences::Open() {
    const std::string pathText = _path.string();
    if (auto error = EnsureFolder(_path.parent_path())) {
        Log::Error("Could not create the folder of the preferences store `{0}`: {1}; preferences are kept in "
                   "memory only",
                   pathText, *error);
        return;
    }

    std::optional<OpenFailure> failure = OpenStore(_path, &_db, &_values);
    if (!failure) {
        return;
    }
    // The file may be perfectly good, so it stays in place for a later start to read.
    if (!failure->FileAtFault) {
        Log::Error("Could not open the preferences store `{0}`: {1}; preferences are kept in memory only",
                   pathText, failure->Reason);
        return;
    }

    std::error_code moveError;
    const fs::path aside = MoveAside(_path, moveError);
    if (moveError) {
        Log::Error(
            "The preferences store `{0}` is corrupt or unreadable ({1}) and could not be moved aside: {2}; "
            "preferences are kept in memory only",
            pathText, failure->Reason, moveError.message());
        return;
    }
    Log::Error("The preferences store `{0}` is corrupt or unreadable ({1}); moved it to `{2}` and started an "
               "empty store",
               pathText, failure->Reason, aside.string());

    // The path is free now, so this creates a fresh file. It is tried once only; a second failure
    // falls back to memory.
    if (auto second = OpenStore(_path, &_db, &_values)) {
        Log::Error("Could not create the preferences store `{0}`: {1}; preferences are kept in memory only",
                   pathText, second->Reason);
    }
}

void SqlitePreferences::Close() {
    if (_db) {
        sqlite3_close(_db);
        _db = nullptr;
    }
}

SqlitePreferences::Durability SqlitePreferences::GetDurability() const {
    Durability durability;
    if (!_db) {
        return durability;
    }
    Statement journal(_db, "PRAGMA journal_mode");
    if (journal.PrepareCode() == SQLITE_OK && sqlite3_step(*journal) == SQLITE_ROW) {
        if (const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(*journal, 0))) {
            durability.JournalMode = mode;
        }
    }
    Statement synchronous(_db, "PRAGMA synchronous");
    if (synchronous.PrepareCode() == SQLITE_OK && sqlite3_step(*synchronous) == SQLITE_ROW) {
        durability.Synchronous = sqlite3_column_int(*synchronous, 0);
    }
    return durability;
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    return _values.Has(key);
}

std::int32_t SqlitePreferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return _values.Get<std::int32_t>(key, defaultValue);
}

float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const {
    return _values.Get<float>(key, defaultValue);
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.Get<std::string>(key, defaultValue);
}

void SqlitePreferences::SetInt(std::string_view key, std::int32_t value) {
    _values.Set(key, value);
    // Only the key is noted. Save looks up the value then, so several sets of one key cost one
    // write of the last value.
    _dirtyKeys.emplace(key);
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
    _values.Set(key, value);
    _dirtyKeys.emplace(key);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    _values.Set(key, std::string(value));
    _dirtyKeys.emplace(key);
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    // A key that was never in the map needs no DELETE. One set and deleted between two saves is
    // noted all the same, and its DELETE simply matches no row.
    if (_values.Erase(key)) {
        _dirtyKeys.emplace(key);
    }
}

void SqlitePreferences::DeleteAll() {
    _values.Clear();
    // Earlier notes are covered by clearing the table. Keys set from here on are noted anew and
    // written after the clear.
    _dirtyKeys.clear();
    _clearPending = true;
}

void SqlitePreferences::Save() {
    if (!_clearPending && _dirtyKeys.empty()) {
        return;
    }
    if (!_db) {
        // Memory only; the reason was logged when the store opened.
        _dirtyKeys.clear();
        _clearPending = false;
        return;
    }

    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows up here and not
    // halfway through the changes.
    int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The clear must come before the upserts: DeleteAll followed by SetInt("a", 1) leaves exactly
    // the row for "a".
    if (code == SQLITE_OK && _clearPending) {
        code = sqlite3_exec(_db, "DELETE FROM preferences", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK && !_dirtyKeys.empty()) {
        Statement upsert(_db, "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
        Statement remove(_db, "DELETE FROM preferences WHERE key = ?1");
        code = upsert.PrepareCode() != SQLITE_OK ? upsert.PrepareCode() : remove.PrepareCode();
        for (auto it = _dirtyKeys.begin(); code == SQLITE_OK && it != _dirtyKeys.end(); ++it) {
            // The map decides what a noted key means: present is written, absent is deleted.
            const PreferenceValue* value = _values.Find(*it);
            sqlite3_stmt* statement = value ? *upsert : *remove;
            // A statement has to be reset before it can be bound and run again. The result can be
            // ignored, because the loop has already stopped if the previous step failed.
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            code = BindBytes(statement, 1, *it);
            if (code == SQLITE_OK && value) {
                if (const auto* number = std::get_if<std::int32_t>(value)) {
                    code = sqlite3_bind_int(statement, 2, IntType);
                    code = code == SQLITE_OK ? sqlite3_bind_int(statement, 3, *number) : code;
                } else if (const auto* real = std::get_if<float>(value)) {
                    code = sqlite3_bind_int(statement, 2, FloatType);
                    // Every float fits a double exactly, so the cast in ReadValue restores the
                    // same number. SQLite turns a NaN into NULL, which ReadValue maps back.
                    code = code == SQLITE_OK ? sqlite3_bind_double(statement, 3, *real) : code;
                } else {
                    code = sqlite3_bind_int(statement, 2, StringType);
                    code = code == SQLITE_OK ? BindBytes(statement, 3, std::get<std::string>(*value)) : code;
                }
            }
            if (code == SQLITE_OK) {
                code = sqlite3_step(statement);
                // A finished write reports SQLITE_DONE; mapping it to SQLITE_OK keeps the loop
                // going and allows the commit.
                code = code == SQLITE_DONE ? SQLITE_OK : code;
            }
        }
    }
    if (code == SQLITE_OK) {
        code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        // Copied before the ROLLBACK, which would replace the connection's message.
        const std::string reason = sqlite3_errmsg(_db);
        // Autocommit is on when no transaction is open, either because BEGIN failed or because
        // SQLite rolled back by itself; a ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(_db)) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Log::Error("Could not save the preferences store `{0}`: {1}", _path.string(), reason);
        return; // the changes stay pending for the next Save
    }
    _dirtyKeys.clear();
    _clearPending = false;
}

} // namespace engine
