// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/PreferenceStore.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Engine::PreferenceStore;
namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest()
        : dir(fs::temp_directory_path() / ("numora-prefs-" + std::to_string(::getpid()) + "-"
                                           + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~PreferenceStoreTest() override { fs::remove_all(dir); }

    fs::path File() const { return dir / "prefs.db"; }

    std::vector<fs::path> MovedAside() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    void WriteFile(const fs::path& _path, const std::string& _bytes) const
    {
        std::ofstream(_path, std::ios::binary) << _bytes;
    }

    std::string ReadFile(const fs::path& _path) const
    {
        std::ifstream in(_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs SQL on a database file as some other program would.
    void Sql(const fs::path& _path, const std::string& _sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, _sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    std::vector<std::string> Rows(const fs::path& _path) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::vector<std::string> rows;
        sqlite3_exec(
            db, "SELECT key || '|' || kind || '|' || typeof(value) || '|' || quote(value) FROM prefs ORDER BY key",
            [](void* _rows, int, char** _values, char**) {
                static_cast<std::vector<std::string>*>(_rows)->push_back(_values[0]);
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(db);
        return rows;
    }

    fs::path dir;
};

TEST_F(PreferenceStoreTest, EntriesOfEveryKindSurviveAReopen)
{
    const std::string withNul("a\0b", 3);
    {
        PreferenceStore store(File());
        store.SetInt("int", -7);
        store.SetInt("int.max", std::numeric_limits<int>::max());
        store.SetFloat("float", 0.1f);
        store.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("float.inf", -std::numeric_limits<float>::infinity());
        store.SetString("string", "привет");
        store.SetString("string.empty", "");
        store.SetString("string.nul", withNul);
        store.SetString("", "empty key");
        store.SetInt("overwritten", 1);
        store.SetString("overwritten", "now a string");
        store.SetInt("deleted", 5);
        store.DeleteKey("deleted");
        store.Save();
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("int"), -7);
    EXPECT_EQ(store.GetInt("int.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("float"), 0.1f);
    EXPECT_TRUE(std::isnan(store.GetFloat("float.nan")));
    EXPECT_EQ(store.GetFloat("float.inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("string"), "привет");
    EXPECT_TRUE(store.HasKey("string.empty"));
    EXPECT_EQ(store.GetString("string.empty", "x"), "");
    EXPECT_EQ(store.GetString("string.nul"), withNul);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString("overwritten"), "now a string");
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_TRUE(MovedAside().empty());

    // On disk: one row per entry, its kind named, its value in SQLite's own type.
    const auto rows = Rows(File());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "int|int|integer|-7"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "string|string|text|'привет'"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "float.nan|float|null|NULL"), rows.end());
    EXPECT_EQ(rows.size(), 10u);
}

TEST_F(PreferenceStoreTest, AGetterOfAnotherKindOrAMissingKeyGivesItsDefault)
{
    PreferenceStore store(File());
    store.SetInt("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "none"), "none");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(PreferenceStoreTest, OnlySaveReachesTheDisk)
{
    {
        PreferenceStore store(File());
        store.SetInt("saved", 1);
        store.Save();
        store.SetInt("unsaved", 2);
        store.DeleteKey("saved");
    }
    {
        PreferenceStore store(File());
        EXPECT_TRUE(store.HasKey("saved"));
        EXPECT_FALSE(store.HasKey("unsaved"));
        store.DeleteAll();
        store.Save();
    }
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("saved"));
    EXPECT_TRUE(Rows(File()).empty());
}

TEST_F(PreferenceStoreTest, ASaveWithoutChangesLeavesTheFileAloneUnlessItIsGone)
{
    PreferenceStore store(File());
    store.SetInt("k", 1);
    store.Save();
    // A row only another program wrote shows whether the next save rewrote the table.
    Sql(File(), "INSERT INTO prefs VALUES('marker', 'int', 9)");
    store.SetInt("k", 1); // the same value again is no change
    store.Save();
    EXPECT_EQ(Rows(File()).size(), 2u);

    store.SetInt("k", 2);
    store.Save();
    EXPECT_EQ(Rows(File()), (std::vector<std::string>{"k|int|integer|2"}));

    fs::remove(File());
    store.Save();
    EXPECT_EQ(PreferenceStore(File()).GetInt("k"), 2);
}

TEST_F(PreferenceStoreTest, AnEmptyPathKeepsTheStoreInMemory)
{
    PreferenceStore store{fs::path()};
    store.SetInt("k", 1);
    store.Save();
    EXPECT_EQ(store.GetInt("k"), 1);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PreferenceStoreTest, InstanceIsTheRunningEnginesStore)
{
    Engine::Runtime::Options options;
    options.preferencesFile = File();
    Engine::Runtime runtime{options};
    PreferenceStore& store = PreferenceStore::Instance();
    EXPECT_EQ(&store, runtime.Services().Find<PreferenceStore>());
    EXPECT_EQ(store.File(), File());
    {
        Engine::Runtime inner{Engine::Runtime::Options{}};
        EXPECT_NE(&PreferenceStore::Instance(), &store);
    }
    EXPECT_EQ(&PreferenceStore::Instance(), &store);
}

// Every file is checked, and the table is found by reading it: what is not our store goes
// aside whole, what is (however its schema row is spelt) keeps its rows.
TEST_F(PreferenceStoreTest, EveryFileIsCheckedAndWhatIsNotOurStoreGoesAside)
{
    const std::string schema = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);";
    auto ourStore = [&](const fs::path& _p) { Sql(_p, schema + "INSERT INTO prefs VALUES('k', 'int', 1);"); };
    // Bytes of the file at _offset become _bytes.
    auto patch = [&](const fs::path& _p, std::size_t _offset, const std::string& _bytes) {
        std::string bytes = ReadFile(_p);
        ASSERT_LE(_offset + _bytes.size(), bytes.size());
        bytes.replace(_offset, _bytes.size(), _bytes);
        WriteFile(_p, bytes);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool movedAside;
    };
    const Case cases[] = {
        {"text", [&](const fs::path& _p) { WriteFile(_p, "this is not a database at all, just some text......."); }, true},
        {"damaged header",
         [&](const fs::path& _p) {
             ourStore(_p);
             patch(_p, 0, "garbage garbage!");
         },
         true},
        {"foreign database", [&](const fs::path& _p) { Sql(_p, "CREATE TABLE scores(v);"); }, true},
        {"another schema", [&](const fs::path& _p) { Sql(_p, "CREATE TABLE prefs(name TEXT, v);"); }, true},
        {"our table beside another", [&](const fs::path& _p) { ourStore(_p); Sql(_p, "CREATE TABLE scores(v);"); }, true},
        {"a view named prefs", [&](const fs::path& _p) { Sql(_p, "CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS kind, 1 AS value;"); }, true},
        // The schema page's cell count zeroed: no table is listed, its pages are orphans.
        {"damaged, with no tables",
         [&](const fs::path& _p) {
             ourStore(_p);
             patch(_p, 103, std::string("\0\0", 2));
         },
         true},
        // A table made and dropped leaves a freelist; its trunk pointer now points nowhere.
        {"empty, with a bad freelist",
         [&](const fs::path& _p) {
             Sql(_p, "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(20000)); DROP TABLE t;");
             patch(_p, 32, std::string("\0\0\x27\x0f", 4));
         },
         true},
        // One flipped bit in the schema row's type: SQLite still reads the table.
        {"schema row type misspelt",
         [&](const fs::path& _p) {
             ourStore(_p);
             const std::size_t at = ReadFile(_p).find("tableprefs");
             ASSERT_NE(at, std::string::npos);
             patch(_p, at + 1, "A");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(File());
        const std::string original = ReadFile(File());

        std::vector<Engine::Notice> notices;
        PreferenceStore store(File(), [&](const Engine::Notice& _n) { notices.push_back(_n); });

        EXPECT_EQ(store.HasKey("k"), !c.movedAside);
        const auto moved = MovedAside();
        if (c.movedAside) {
            EXPECT_FALSE(fs::exists(File()));
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(ReadFile(moved[0]), original);
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_MOVED_ASIDE);
            EXPECT_NE(notices[0].text.find(File().string()), std::string::npos) << notices[0].text;
            EXPECT_NE(notices[0].text.find(moved[0].string()), std::string::npos) << notices[0].text;
        } else {
            EXPECT_TRUE(moved.empty());
            EXPECT_TRUE(notices.empty());
        }

        // Play goes on: the next save writes a sound store that the next start reads.
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save()) << store.LastSaveError();
        PreferenceStore reopened(File(), [&](const Engine::Notice& _n) { notices.push_back(_n); });
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_EQ(reopened.HasKey("k"), !c.movedAside);
        EXPECT_EQ(notices.size(), c.movedAside ? 1u : 0u);
        if (c.movedAside) {
            EXPECT_EQ(ReadFile(moved[0]), original);
        }
    }
}

TEST_F(PreferenceStoreTest, BadRowsAreLeftOutAndTheRestIsKeptWithACopyOfTheOriginalAside)
{
    Sql(File(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                "INSERT INTO prefs VALUES('a', 'int', 1), ('b', 'bool', 1), ('c', 'int', 'x'), ('d', 'string', 'kept'),"
                "('e', 'int', 1099511627776), (NULL, 'int', 3), ('f', 'float', 2.5);");
    const std::string original = ReadFile(File());

    std::vector<Engine::Notice> notices;
    PreferenceStore store(File(), [&](const Engine::Notice& _n) { notices.push_back(_n); });
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("d"), "kept");
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    for (const char* dropped : {"b", "c", "e", ""}) {
        EXPECT_FALSE(store.HasKey(dropped)) << dropped;
    }
    const auto copies = MovedAside();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), original);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_CLEANED);
    EXPECT_NE(notices[0].text.find("4 entries"), std::string::npos) << notices[0].text;
    EXPECT_NE(notices[0].text.find(copies[0].string()), std::string::npos) << notices[0].text;

    // The cleaned store is saved at once: the next start reads it without a word.
    EXPECT_EQ(Rows(File()), (std::vector<std::string>{"a|int|integer|1", "d|string|text|'kept'", "f|float|real|2.5"}));
    PreferenceStore reopened(File(), [&](const Engine::Notice& _n) { notices.push_back(_n); });
    EXPECT_EQ(reopened.GetString("d"), "kept");
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(MovedAside().size(), 1u);
}

TEST_F(PreferenceStoreTest, ASchemaThatWouldRefuseEverySaveIsReplacedKeepingTheEntries)
{
    // Found by fuzzing: the schema row names the table "prefS"; its rows read, but each
    // save's drop and create of the table failed, so nothing was ever saved again.
    Sql(File(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                "INSERT INTO prefs VALUES('best', 'int', 84), ('name', 'string', 'Zed');"
                "PRAGMA writable_schema = ON;"
                "UPDATE sqlite_master SET sql = replace(sql, 'prefs(', 'prefS(') WHERE type = 'table';");
    const std::string original = ReadFile(File());

    std::vector<Engine::Notice> notices;
    PreferenceStore store(File(), [&](const Engine::Notice& _n) { notices.push_back(_n); });
    EXPECT_EQ(store.GetInt("best"), 84);
    EXPECT_EQ(store.GetString("name"), "Zed");
    const auto copies = MovedAside();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), original);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_CLEANED);
    EXPECT_NE(notices[0].text.find(copies[0].string()), std::string::npos) << notices[0].text;

    store.SetInt("best", 90);
    EXPECT_TRUE(store.Save()) << store.LastSaveError();
    PreferenceStore reopened(File(), [&](const Engine::Notice& _n) { notices.push_back(_n); });
    EXPECT_EQ(reopened.GetInt("best"), 90);
    EXPECT_EQ(reopened.GetString("name"), "Zed");
    EXPECT_EQ(notices.size(), 1u) << "the new store reads without a word";
}

TEST_F(PreferenceStoreTest, AFileSqliteOpensReadOnlyIsReplacedKeepingTheEntries)
{
    // Found by fuzzing: a header's write version above 2 makes SQLite open the file
    // read-only; it loaded, but every save failed without a word at start-up.
    Sql(File(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                "INSERT INTO prefs VALUES('best', 'int', 84);");
    {
        std::fstream header(File(), std::ios::binary | std::ios::in | std::ios::out);
        header.seekp(18);
        header.put('\x03');
    }
    const std::string original = ReadFile(File());

    std::vector<Engine::Notice> notices;
    PreferenceStore store(File(), [&](const Engine::Notice& _n) { notices.push_back(_n); });
    EXPECT_EQ(store.GetInt("best"), 84);
    const auto copies = MovedAside();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), original);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_CLEANED);

    store.SetInt("best", 90);
    EXPECT_TRUE(store.Save()) << store.LastSaveError();
    EXPECT_EQ(PreferenceStore(File()).GetInt("best"), 90);
}

TEST_F(PreferenceStoreTest, ANewStoreAndItsFolderArePrivate)
{
    const mode_t previous = ::umask(022);
    const fs::path file = dir / "new" / "prefs.db";
    PreferenceStore store(file);
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save());
    ::umask(previous);
    EXPECT_EQ(fs::status(dir / "new").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PreferenceStoreTest, AnEmptyFileIsAnEmptyStoreThatStaysPutAndIsReportedOnce)
{
    // A file cut to nothing (a full disk, a crash while it was made) may have held the
    // player's preferences: worth a word, once.
    WriteFile(File(), "");
    std::vector<Engine::Notice> notices;
    {
        PreferenceStore store(File(), [&notices](const Engine::Notice& _notice) { notices.push_back(_notice); });
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_EMPTY);
        EXPECT_NE(notices[0].text.find(File().string() + " is empty (0 bytes)"), std::string::npos) << notices[0].text;
        EXPECT_TRUE(MovedAside().empty());
        EXPECT_FALSE(store.HasKey("k"));
        // The first save makes it a store again, even with nothing to put in it.
        EXPECT_TRUE(store.Save());
    }
    EXPECT_GT(std::filesystem::file_size(File()), 0u);
    PreferenceStore again(File(), [&notices](const Engine::Notice& _notice) { notices.push_back(_notice); });
    EXPECT_EQ(notices.size(), 1u);
    again.SetString("k", "v");
    again.Save();
    EXPECT_EQ(PreferenceStore(File()).GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsNeitherMovedNorOverwritten)
{
    // A folder where the file should be: not damage we can move aside with confidence.
    fs::create_directories(File() / "inside");
    std::vector<Engine::Notice> notices;
    PreferenceStore store(File(), [&](const Engine::Notice& _n) { notices.push_back(_n); });
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_UNREADABLE);
    EXPECT_NE(notices[0].text.find(File().string()), std::string::npos) << notices[0].text;
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(notices.size(), 1u) << "the start already said that nothing is saved";
    EXPECT_EQ(store.GetInt("k"), 1);
    EXPECT_TRUE(fs::exists(File() / "inside"));
    EXPECT_TRUE(MovedAside().empty());

    // Once its owner has taken the file away, nothing would be overwritten: saving resumes.
    fs::remove_all(File());
    EXPECT_TRUE(store.Save()) << store.LastSaveError();
    EXPECT_EQ(PreferenceStore(File()).GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, AFailedSaveKeepsTheEntriesForTheNextSave)
{
    const fs::path blocked = dir / "blocker" / "prefs.db";
    WriteFile(dir / "blocker", "a file where the folder should be");
    std::vector<Engine::Notice> notices;
    PreferenceStore store(blocked, [&](const Engine::Notice& _n) { notices.push_back(_n); });
    store.SetInt("k", 42);
    store.SetString("s", "kept");
    EXPECT_FALSE(store.Save());
    store.SetInt("k", 43);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("k"), 43);
    EXPECT_EQ(store.GetString("s"), "kept");
    ASSERT_EQ(notices.size(), 1u) << "a refused save is reported once, not at every save point";
    EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::SAVE_FAILED);
    EXPECT_NE(notices[0].text.find(blocked.string()), std::string::npos) << notices[0].text;
    EXPECT_FALSE(store.LastSaveError().empty());

    fs::remove(dir / "blocker");
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.LastSaveError().empty());
    PreferenceStore reopened(blocked);
    EXPECT_EQ(reopened.GetInt("k"), 43);
    EXPECT_EQ(reopened.GetString("s"), "kept");

    // After a good save, the next refusal is news again.
    fs::remove_all(dir / "blocker");
    WriteFile(dir / "blocker", "in the way again");
    store.SetInt("k", 44);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(notices.size(), 2u);
}

// A child process rewrites the whole store over and over, each generation of values
// distinct, and is killed at varying moments. Every reopen must show one complete
// generation (or nothing, when killed before its first save), and never a damaged file.
TEST_F(PreferenceStoreTest, AKillDuringRepeatedSavesLeavesACompleteOldOrNewStore)
{
    constexpr int KEYS = 40;
    constexpr int ROUNDS = 24;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove_all(dir);
        fs::create_directories(dir);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            try {
                PreferenceStore store(File());
                for (int generation = 1;; ++generation) {
                    store.SetInt("generation", generation);
                    for (int k = 0; k < KEYS; ++k) {
                        store.SetString("key" + std::to_string(k),
                                        std::to_string(generation) + std::string(static_cast<std::size_t>(200 + generation % 50), 'x'));
                        store.SetFloat("float" + std::to_string(k), static_cast<float>(generation) + 0.5f);
                    }
                    // Every other generation drops a key, so a mix of two would show.
                    if (generation % 2 == 0) {
                        store.DeleteKey("key0");
                    }
                    store.Save();
                    if (generation == 1) {
                        const char byte = 1;
                        (void)!::write(ready[1], &byte, 1);
                    }
                }
            } catch (...) {
                ::_exit(3);
            }
        }
        ::close(ready[1]);
        // Half the rounds wait for a first complete save; the others may kill the first.
        if (round % 2 == 0) {
            char byte = 0;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        }
        ::usleep(static_cast<useconds_t>((round * 733) % 6000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;

        // A kill while the first save had only made the file leaves it empty, which is
        // the one thing worth a word.
        const bool empty = fs::exists(File()) && fs::file_size(File()) == 0;
        ::testing::internal::CaptureStderr();
        PreferenceStore store(File());
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (empty) {
            EXPECT_NE(said.find("is empty (0 bytes)"), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        EXPECT_TRUE(MovedAside().empty());
        const int generation = store.GetInt("generation");
        if (round % 2 == 0) {
            EXPECT_GE(generation, 1);
        }
        if (generation == 0) {
            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_FALSE(store.HasKey("float1"));
            continue;
        }
        EXPECT_EQ(store.HasKey("key0"), generation % 2 == 1);
        for (int k = 1; k < KEYS; ++k) {
            EXPECT_EQ(store.GetString("key" + std::to_string(k)),
                      std::to_string(generation) + std::string(static_cast<std::size_t>(200 + generation % 50), 'x'));
            EXPECT_EQ(store.GetFloat("float" + std::to_string(k)), static_cast<float>(generation) + 0.5f);
        }
    }
}

} // namespace
