/*
 * Tests what the SQLite store adds to the shared behaviour: values that outlast the object and the
 * process, owner-only files, recovery from a bad file, and errors that do not show stored values.
 * The usual pattern is to write through one store inside a block, let the block close it, and open
 * a second store on the same path, so that the answers come from disk. Some tests change the file
 * through a separate sqlite3 connection to bring about a failure. Others set environment variables
 * or kill a child process, and helpers below undo or contain those effects.
 */
#include "engine/prefs/SqlitePreferences.h"

#include "engine/log/Log.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and no
// store file.
class SqlitePreferencesTest : public ::testing::Test {
protected:
    fs::path StorePath() const { return _folder.Path() / "preferences.db"; }
    const fs::path& Folder() const { return _folder.Path(); }

private:
    engine::testing::TempFolder _folder;
};

// Gives the permission bits without the file type. If stat fails, the failure is recorded and the
// zeroed struct makes the result 0.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A file that cannot be opened reads as an empty string, so callers check for existence where that
// matters.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Ends the process at once: no destructor, no exit handler runs.
[[noreturn]] void KillSelf() {
    ::raise(SIGKILL);
    ::_exit(99); // not reached
}

// Runs `body`, which ends with KillSelf(), in a child process and waits for it to be killed.
template <class F> void RunInKilledChild(F body) {
    // The child gets a copy of the test's memory, so nothing it changes there reaches the parent;
    // only files do.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        ::_exit(98); // body did not kill itself
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit codes 98 and 99 are normal exits, so they fail here: the child must have died from the
    // signal itself.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// Sets an environment variable for the length of a scope, or removes it when `value` is null, and
// puts the earlier state back afterwards. Objects for the same name must be nested.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because the setenv below may invalidate the pointer that getenv returned.
            _old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // A variable that did not exist is removed again rather than left empty, since the two
        // states can be told apart.
        if (_old) {
            ::setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            ::unsetenv(_name.c_str());
        }
    }

private:
    std::string _name;
    std::optional<std::string> _old;
};

} // namespace

TEST_F(SqlitePreferencesTest, SavedValuesSurviveReopening) {
    {
        SqlitePreferences prefs(StorePath());
        EXPECT_TRUE(prefs.IsPersistent());
        prefs.SetInt("SFXToggle", 0);
        prefs.SetFloat("voicethreshold", 0.1f);
        prefs.SetString("token", "secret-value");
        prefs.SetInt("gone", 1);
        prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("whole", 2.0f);
        prefs.SetString("empty", "");
        // Puts "gone" and the first SFXToggle into the file, so the second Save has to remove a
        // row and replace another, not just add new ones.
        prefs.Save();
        prefs.DeleteKey("gone");
        prefs.SetInt("SFXToggle", 1);
        prefs.Save();
    }
    // The first store is closed by now, so everything read below has come from the file.
    SqlitePreferences prefs(StorePath());
    EXPECT_EQ(prefs.GetInt("SFXToggle", -1), 1);
    EXPECT_EQ(prefs.GetFloat("voicethreshold", 0), 0.1f);
    EXPECT_EQ(prefs.GetString("token", ""), "secret-value");
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 0)));
    EXPECT_EQ(prefs.GetFloat("whole", 0), 2.0f);
    // 2.0 is a whole number, yet it must come back as a float only; a type guessed from the value
    // would let GetInt return 2.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetString("empty", "d"), "");
    EXPECT_EQ(prefs.GetString("SFXToggle", "d"), "d"); // types survive too
}

TEST_F(SqlitePreferencesTest, DeleteAllThenSetKeepsOnlyTheNewValues) {
    {
        SqlitePreferences prefs(StorePath());
        prefs.SetInt("old1", 1);
        prefs.SetInt("old2", 2);
        prefs.Save();
        // The deletion and the two sets reach the file in one Save. "old2" is both deleted and set
        // again, and the later set must win, giving 20.
        prefs.DeleteAll();
        prefs.SetInt("old2", 20);
        prefs.SetInt("new", 3);
        prefs.Save();
    }
    SqlitePreferences prefs(StorePath());
    EXPECT_FALSE(prefs.HasKey("old1"));
    EXPECT_EQ(prefs.GetInt("old2", 0), 20);
    EXPECT_EQ(prefs.GetInt("new", 0), 3);
}

TEST_F(SqlitePreferencesTest, AnyKeyTextIsStoredAsItStands) {
    // Covers an empty key, SQL quotes and wildcards, an embedded NUL, bytes that are not valid
    // UTF-8 and a long key. Keys must reach SQLite as data with a length, not as part of a
    // statement or as C strings.
    const std::string keys[] = {
        "",
        "plain",
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE preferences; --",
        "%_*?",
        std::string("nul\0inside", 10),
        "\xF0\x9F\x98\x80 emoji",
        "\xFF invalid",
        std::string(2000, 'k'),
    };
    {
        SqlitePreferences prefs(StorePath());
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            // The length 6 takes in the five letters and the NUL, so a value cut at the NUL would
            // lose the key that follows it.
            prefs.SetString(keys[i], std::string("value\0", 6) + keys[i]);
        }
        prefs.Save();
    }
    SqlitePreferences prefs(StorePath());
    for (const std::string& key : keys) {
        EXPECT_EQ(prefs.GetString(key, "missing"), std::string("value\0", 6) + key) << key;
    }
    EXPECT_FALSE(prefs.HasKey("nul")); // the NUL is part of the key, not its end
}

TEST_F(SqlitePreferencesTest, SaveSurvivesTheProcessBeingKilled) {
    // The store is opened inside the child because a SQLite connection must not be carried across
    // a fork. The kill keeps its destructor from running, which would otherwise write the unsaved
    // value as well.
    RunInKilledChild([&] {
        SqlitePreferences prefs(StorePath());
        prefs.SetInt("saved", 42);
        prefs.SetString("token", "abc");
        prefs.Save();
        prefs.SetInt("unsaved", 7); // set after the last Save: lost with the process
        KillSelf();
    });
    SqlitePreferences prefs(StorePath());
    EXPECT_EQ(prefs.GetInt("saved", 0), 42);
    EXPECT_EQ(prefs.GetString("token", ""), "abc");
    EXPECT_FALSE(prefs.HasKey("unsaved"));
}

TEST_F(SqlitePreferencesTest, ClosingSavesPendingChanges) {
    {
        SqlitePreferences prefs(StorePath());
        // No Save follows: the destructor at the end of the block has to write the change.
        prefs.SetInt("pending", 5);
    }
    EXPECT_EQ(SqlitePreferences(StorePath()).GetInt("pending", 0), 5);
}

TEST_F(SqlitePreferencesTest, FolderAndFilesAreOwnerOnly) {
    // Neither of the two folders exists yet, so the store creates both and their modes are its own
    // choice.
    const fs::path path = Folder() / "data" / "lumakin" / "preferences.db";
    SqlitePreferences prefs(path);
    prefs.SetString("token", "secret");
    prefs.Save();
    EXPECT_EQ(Mode(Folder() / "data"), 0700u);
    EXPECT_EQ(Mode(Folder() / "data" / "lumakin"), 0700u);
    EXPECT_EQ(Mode(path), 0600u);
    // SQLite keeps the write-ahead log while the database is open and normally removes it on the
    // last close, so this is checked with `prefs` still alive. The log holds the same values as
    // the main file and needs the same mode.
    ASSERT_TRUE(fs::exists(fs::path(path.string() + "-wal")));
    EXPECT_EQ(Mode(fs::path(path.string() + "-wal")), 0600u);
}

TEST_F(SqlitePreferencesTest, AnExistingFileIsMadeOwnerOnly) {
    { SqlitePreferences(StorePath()).SetInt("a", 1); }
    // Makes the file readable by everyone; opening it again must narrow the mode and keep the
    // contents.
    ASSERT_EQ(::chmod(StorePath().c_str(), 0644), 0);
    SqlitePreferences prefs(StorePath());
    EXPECT_EQ(Mode(StorePath()), 0600u);
    EXPECT_EQ(prefs.GetInt("a", 0), 1);
}

TEST_F(SqlitePreferencesTest, CorruptStoresAreMovedAsideAndReplacedByAnEmptyOne) {
    // Each case makes the store file bad in its own way; the store must report it once, keep the bad
    // bytes under another name, and start empty and working.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(const fs::path& path);
    };
    const Case cases[] = {
        {"garbage",
         [](const fs::path& path) {
             WriteFile(path, std::string(5000, 'x'));
         }},
        {"damaged page",
         [](const fs::path& path) {
             {
                 SqlitePreferences prefs(path);
                 // 200 values of 100 bytes make at least 20,000 bytes, well past the 8192 asserted
                 // below. The inner block closes the store, so that the data is in the main file
                 // and not in a log beside it.
                 for (int i = 0; i < 200; ++i) {
                     prefs.SetString(Format("key{0}", i), std::string(100, 'v'));
                 }
             }
             std::string bytes = ReadFile(path);
             ASSERT_GT(bytes.size(), 8192u);
             // With SQLite's default 4096-byte pages this overwrites the first 104 bytes of the
             // second page. The file header stays whole, so the damage is not visible from the
             // header alone.
             std::fill(bytes.begin() + 4096, bytes.begin() + 4200, '\xFF');
             WriteFile(path, bytes);
         }},
        {"truncated",
         [](const fs::path& path) {
             {
                 SqlitePreferences prefs(path);
                 for (int i = 0; i < 200; ++i) {
                     prefs.SetString(Format("key{0}", i), std::string(100, 'v'));
                 }
             }
             // Leaves one full page and 100 bytes of the next, 4196 in all, while the header still
             // speaks of a longer file.
             fs::resize_file(path, 4096 + 100);
         }},
        {"another layout",
         [](const fs::path& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // A valid database with the right table name but other columns, so only a check of
             // the layout can find it.
             sqlite3_exec(db, "CREATE TABLE preferences (name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"unknown type",
         [](const fs::path& path) {
             { SqlitePreferences(path).SetInt("a", 1); }
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // File and layout are both sound here; only the content of the row is wrong.
             sqlite3_exec(db, "UPDATE preferences SET type = 9", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a folder",
         [](const fs::path& path) {
             // The subfolder makes the folder non-empty, so it can be moved aside whole but not
             // removed by a plain rmdir.
             fs::create_directories(path / "inside");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the ".corrupt" names from meeting, which would add a number
        // to the later ones.
        engine::testing::TempFolder folder;
        const fs::path path = folder.Path() / "preferences.db";
        c.spoil(path);
        const bool wasFolder = fs::is_directory(path);
        // Read before the store opens, because opening moves the file away.
        const std::string badBytes = wasFolder ? "" : ReadFile(path);

        // Started after the spoiling step, which may open a store of its own, so that only the
        // recovery is counted.
        ScopedLogCapture capture;
        {
            SqlitePreferences prefs(path);
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_FALSE(prefs.HasKey("a"));
            EXPECT_FALSE(prefs.HasKey("key1"));
            prefs.SetInt("fresh", 1);
            prefs.Save();
        }
        EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture->Contains(LogLevel::Error, path.string()));
        // The spoiled stores hold runs of 'v' as values; the error may name the path but not quote
        // the contents.
        EXPECT_FALSE(capture->ContainsAnywhere("vvvv"));

        const fs::path aside = path.string() + ".corrupt";
        ASSERT_TRUE(fs::exists(aside));
        if (wasFolder) {
            EXPECT_TRUE(fs::is_directory(aside / "inside"));
        } else {
            EXPECT_TRUE(ReadFile(aside) == badBytes); // not EXPECT_EQ: the bytes are too many to print
        }
        // Opens the replacement a second time, which shows that it was written as a working store.
        EXPECT_EQ(SqlitePreferences(path).GetInt("fresh", 0), 1);
    }
}

TEST_F(SqlitePreferencesTest, ASecondCorruptStoreDoesNotReplaceTheFirst) {
    WriteFile(StorePath(), "first bad file.............................................................");
    { SqlitePreferences prefs(StorePath()); }
    WriteFile(StorePath(), "second bad file............................................................");
    { SqlitePreferences prefs(StorePath()); }
    EXPECT_EQ(ReadFile(StorePath().string() + ".corrupt").substr(0, 5), "first");
    // The second bad file gets a numbered name, so the first one kept is not overwritten.
    EXPECT_EQ(ReadFile(StorePath().string() + ".corrupt-2").substr(0, 6), "second");
}

TEST_F(SqlitePreferencesTest, ValuesAreNeverLogged) {
    ScopedLogCapture capture;
    {
        SqlitePreferences prefs(StorePath());
        prefs.SetString("refresh", "very-secret-token");
        prefs.Save();
    }
    // Make the next Save fail: the table is gone behind the store's back.
    SqlitePreferences prefs(StorePath());
    // A second connection to the same file, so that `prefs` is not told about the change.
    sqlite3* db = nullptr;
    sqlite3_open(StorePath().c_str(), &db);
    sqlite3_exec(db, "DROP TABLE preferences", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Gives Save a pending change to write; the capture has been running since before the first
    // store, so it covers this failure too.
    prefs.SetString("refresh", "very-secret-token");
    prefs.Save();
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Could not save the preferences store"));
    EXPECT_FALSE(capture->ContainsAnywhere("very-secret-token"));
}

TEST_F(SqlitePreferencesTest, TheStoreOpensWithTheDurabilitySettingsItDocuments) {
    SqlitePreferences prefs(StorePath());
    const auto durability = prefs.GetDurability();
    EXPECT_EQ(durability.JournalMode, "wal");
    // In WAL mode, FULL makes SQLite sync the log at each commit. That guards against power loss,
    // which killing a process cannot imitate.
    EXPECT_EQ(durability.Synchronous, 2) << "synchronous=FULL";
}

TEST_F(SqlitePreferencesTest, AFailedSaveLeavesThePreviousValuesWholeAndKeepsItsChangesForTheNext) {
    SqlitePreferences prefs(StorePath());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 1);
    prefs.Save();

    // The last of three writes is refused, after the first two have gone into the transaction.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    // The key is compared as a BLOB because SQLite does not treat text and BLOB as equal, and the
    // trigger would not fire on plain 'c'. RAISE(ABORT) undoes only its own statement and leaves
    // the transaction open, so undoing "a" and "b" is up to the store.
    const char* refuse =
        "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = CAST('c' AS BLOB) "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END";
    ASSERT_EQ(sqlite3_exec(db, refuse, nullptr, nullptr, nullptr), SQLITE_OK);
    prefs.SetInt("a", 2);
    prefs.SetInt("b", 2);
    prefs.SetInt("c", 2);
    {
        ScopedLogCapture capture;
        prefs.Save();
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "Could not save the preferences store"));
    }
    {
        // A separate store reads what is in the file; `prefs` still holds the new values as
        // pending.
        SqlitePreferences reader(StorePath());
        EXPECT_EQ(reader.GetInt("a", 0), 1) << "the save halfway through was rolled back";
        EXPECT_EQ(reader.GetInt("b", 0), 1);
        EXPECT_FALSE(reader.HasKey("c"));
    }

    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Nothing is set again before this call, so the values 2 can only come from the changes kept
    // after the failed save.
    prefs.Save();
    SqlitePreferences reader(StorePath());
    EXPECT_EQ(reader.GetInt("a", 0), 2) << "the changes stayed pending and the next save wrote them";
    EXPECT_EQ(reader.GetInt("b", 0), 2);
    EXPECT_EQ(reader.GetInt("c", 0), 2);
}

TEST_F(SqlitePreferencesTest, DefaultPathFollowsTheEnvironment) {
    {
        // With both variables set, the explicit path wins and is used as it stands, with no folder
        // or file name added.
        ScopedEnvironment prefsPath("LUMAKIN_PREFS_PATH", "/custom/prefs.db");
        ScopedEnvironment dataHome("XDG_DATA_HOME", "/data");
        EXPECT_EQ(SqlitePreferences::DefaultPath(), fs::path("/custom/prefs.db"));
    }
    {
        ScopedEnvironment prefsPath("LUMAKIN_PREFS_PATH", nullptr);
        ScopedEnvironment dataHome("XDG_DATA_HOME", "/data");
        EXPECT_EQ(SqlitePreferences::DefaultPath(), fs::path("/data/lumakin/preferences.db"));
    }
    // Unset, empty and relative values all lead to the folder under HOME. The cast gives the list
    // one element type, since a bare nullptr would not match the strings.
    for (const char* dataHomeValue : {static_cast<const char*>(nullptr), "", "relative"}) {
        // An empty override counts as not set.
        ScopedEnvironment prefsPath("LUMAKIN_PREFS_PATH", "");
        ScopedEnvironment dataHome("XDG_DATA_HOME", dataHomeValue);
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ(SqlitePreferences::DefaultPath(),
                  fs::path("/home/player/.local/share/lumakin/preferences.db"));
    }
}

TEST_F(SqlitePreferencesTest, TheDefaultConstructorOpensTheDefaultPath) {
    const fs::path path = Folder() / "env" / "prefs.db";
    // The folder "env" does not exist yet, so the default constructor must create it as well.
    ScopedEnvironment prefsPath("LUMAKIN_PREFS_PATH", path.c_str());
    {
        SqlitePreferences prefs;
        EXPECT_EQ(prefs.Path(), path);
        prefs.SetInt("a", 1);
    }
    EXPECT_EQ(SqlitePreferences(path).GetInt("a", 0), 1);
}

TEST_F(SqlitePreferencesTest, WithNoUsableFolderTheStoreKeepsValuesInMemory) {
    // A regular file stands where a folder is needed, so creating the path fails whatever rights
    // the user running the test has.
    WriteFile(Folder() / "file", "not a folder");
    const fs::path path = Folder() / "file" / "preferences.db";
    ScopedLogCapture capture;
    SqlitePreferences prefs(path);
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, path.string()));
    prefs.SetInt("a", 1);
    prefs.Save();
    EXPECT_EQ(prefs.GetInt("a", 0), 1);
    // Still the one error from opening: Save in this state reports nothing more, and the value
    // stays readable.
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    EXPECT_EQ(ReadFile(Folder() / "file"), "not a folder");
}

TEST_F(SqlitePreferencesTest, StaleLogFilesBesideACorruptStoreDoNotReachTheNewOne) {
    WriteFile(StorePath(), std::string(4096, 'x'));
    // SQLite looks for these files by name beside the database. If they stayed, the new store
    // could be opened with logs that belong to the old one.
    WriteFile(StorePath().string() + "-wal", std::string(8192, 'w'));
    WriteFile(StorePath().string() + "-shm", std::string(32768, 's'));
    WriteFile(StorePath().string() + "-journal", std::string(4096, 'j'));
    {
        SqlitePreferences prefs(StorePath());
        EXPECT_TRUE(prefs.IsPersistent());
        prefs.SetInt("fresh", 1);
        prefs.Save();
    }
    // Opened once more to show that the replacement is not itself taken for corrupt and still has
    // its value.
    SqlitePreferences prefs(StorePath());
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.GetInt("fresh", 0), 1);
}
