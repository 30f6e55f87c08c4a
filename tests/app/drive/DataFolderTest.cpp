// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder under the real game: one owner at a time, private files, a save on
// SIGTERM, SIGINT, SIGHUP, SIGQUIT and a reader gone, settings kept the moment they
// change, and play that goes on when the disk refuses a save.
#include "../kit/DriveClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// `numora drive` (the whole game, seeded) as a child: requests one line at a time,
// stderr kept in a file.
class Driver {
public:
    Driver(const fs::path& _dataDir, const fs::path& _stderrFile)
    {
        std::signal(SIGPIPE, SIG_IGN);
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            throw std::runtime_error("no pipes");
        }
        pid = fork();
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const int err = ::open(_stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, STDERR_FILENO);
            close(in[1]);
            close(out[0]);
            const std::string dataDir = _dataDir.string();
            execl(NUMORA_BINARY, NUMORA_BINARY, "drive", "--seed", "7", "--data-dir", dataDir.c_str(), nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild = fdopen(in[1], "w");
        fromChild = fdopen(out[0], "r");
    }
    ~Driver()
    {
        if (pid > 0 && exitCode == -2) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fclose(toChild);
        if (fromChild != nullptr) {
            fclose(fromChild);
        }
    }
    // The reader goes away, as when the pipe's other end is closed.
    void CloseOutput()
    {
        fclose(fromChild);
        fromChild = nullptr;
    }
    void Send(const json& _request)
    {
        fputs((_request.dump() + "\n").c_str(), toChild);
        fflush(toChild);
    }

    json Ask(const json& _request)
    {
        fputs((_request.dump() + "\n").c_str(), toChild);
        fflush(toChild);
        return json::parse(ReadLine());
    }
    std::string ReadLine()
    {
        std::string line;
        for (int c; (c = fgetc(fromChild)) != EOF && c != '\n';) {
            line.push_back(static_cast<char>(c));
        }
        return line;
    }
    // Sends _signal while the driver waits for input; returns what it printed after, and
    // its exit code.
    std::pair<std::vector<std::string>, int> Signal(int _signal)
    {
        kill(pid, _signal);
        std::vector<std::string> lines;
        for (std::string line; !(line = ReadLine()).empty();) {
            lines.push_back(line);
        }
        return {lines, Wait()};
    }
    int Wait()
    {
        int status = 0;
        waitpid(pid, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode;
    }

    int pid = -1;
    int exitCode = -2;
    FILE* toChild = nullptr;
    FILE* fromChild = nullptr;
};

std::string ReadAll(const fs::path& _file)
{
    std::ifstream in(_file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Count(const std::string& _text, const std::string& _part)
{
    int n = 0;
    for (auto at = _text.find(_part); at != std::string::npos; at = _text.find(_part, at + 1)) {
        ++n;
    }
    return n;
}

// Whether prefs.db holds the player record with that many starts.
bool RecordHasRunCount(const fs::path& _prefs, int _runs)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(_prefs.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql = "SELECT count(*) FROM prefs WHERE value LIKE '%\"runCount\":" + std::to_string(_runs) + ",%'";
    int found = 0;
    sqlite3_exec(
        db, sql.c_str(), [](void* _found, int, char** _v, char**) { *static_cast<int*>(_found) = std::atoi(_v[0]); return 0; },
        &found, nullptr);
    sqlite3_close(db);
    return found > 0;
}

class DataFolderTest : public ::testing::Test {
protected:
    fs::path dir = Numora::App::Testing::MakeTempDir("numora-data-folder-");
    fs::path data = dir / "data";
    fs::path errors = dir / "stderr.txt";
    ~DataFolderTest() override { fs::remove_all(dir); }
};

// The preference store's integer entry, or -1 when missing.
int StoredInt(const fs::path& _prefs, const std::string& _key)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(_prefs.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql = "SELECT value FROM prefs WHERE key = '" + _key + "'";
    int value = -1;
    sqlite3_exec(
        db, sql.c_str(), [](void* _value, int, char** _v, char**) { *static_cast<int*>(_value) = std::atoi(_v[0]); return 0; },
        &value, nullptr);
    sqlite3_close(db);
    return value;
}

// How many records in prefs.db hold that colour theme.
bool RecordHasTheme(const fs::path& _prefs, int _theme)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(_prefs.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql = "SELECT count(*) FROM prefs WHERE value LIKE '%\"colorThemeType\":" + std::to_string(_theme) + ",%'";
    int found = 0;
    sqlite3_exec(
        db, sql.c_str(), [](void* _found, int, char** _v, char**) { *static_cast<int*>(_found) = std::atoi(_v[0]); return 0; },
        &found, nullptr);
    sqlite3_close(db);
    return found > 0;
}

TEST_F(DataFolderTest, StopSignalsSaveTheRecordAndSayQuit)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(data);
        Driver driver(data, errors);
        ASSERT_EQ(driver.Ask({{"cmd", "frames"}, {"n", 30}})["ok"], true);
        // The start counts one run, kept in memory until the next save point.
        EXPECT_FALSE(RecordHasRunCount(data / "prefs.db", 1));
        const auto [lines, exitCode] = driver.Signal(signal);
        EXPECT_EQ(lines, std::vector<std::string>{R"({"event":"quit"})"});
        EXPECT_EQ(exitCode, 0) << ReadAll(errors);
        EXPECT_TRUE(RecordHasRunCount(data / "prefs.db", 1)) << "the quit save ran";
    }
}

TEST_F(DataFolderTest, AReaderGoneSavesTheRecordAndExitsZero)
{
    Driver driver(data, errors);
    ASSERT_EQ(driver.Ask({{"cmd", "frames"}, {"n", 30}})["ok"], true);
    EXPECT_FALSE(RecordHasRunCount(data / "prefs.db", 1));
    driver.CloseOutput();
    // Its answer has nowhere to go: the write fails and the run ends as at the end of input.
    driver.Send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(driver.Wait(), 0) << ReadAll(errors);
    EXPECT_TRUE(RecordHasRunCount(data / "prefs.db", 1)) << "the quit save ran";
}

TEST_F(DataFolderTest, SettingsAreSavedWhenTheyChange)
{
    Driver driver(data, errors);
    ASSERT_EQ(driver.Ask({{"cmd", "advance"}, {"seconds", 3}})["ok"], true);
    ASSERT_EQ(driver.Ask({{"cmd", "tap"}, {"handler", "SoundToggleUIE.OnSoundPressed"}})["ok"], true);
    EXPECT_EQ(StoredInt(data / "prefs.db", "SOUND_MUTED"), 1) << "the mute waits for no save point";

    const json before = driver.Ask({{"cmd", "userProperties"}});
    const bool wasDark = before["userProperties"]["Theme"] == "DARK";
    ASSERT_EQ(driver.Ask({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnColorPressed"}})["ok"], true);
    // DARK is stored as 0, LIGHT as 1.
    EXPECT_TRUE(RecordHasTheme(data / "prefs.db", wasDark ? 1 : 0)) << "the theme waits for no save point";
}

TEST_F(DataFolderTest, ASecondCopyOnTheFolderIsRefusedWhileTasksNeedNoLock)
{
    Driver first(data, errors);
    ASSERT_EQ(first.Ask({{"cmd", "frames"}, {"n", 2}})["ok"], true);

    const std::string second = std::string(NUMORA_BINARY) + " drive --data-dir '" + data.string() + "' </dev/null 2>&1";
    FILE* pipe = popen(second.c_str(), "r");
    std::string output;
    for (int c; (c = fgetc(pipe)) != EOF;) {
        output.push_back(static_cast<char>(c));
    }
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("another Numora (process " + std::to_string(first.pid) + ") is already using the data folder "
                          + data.string()),
              std::string::npos)
        << output;

    const std::string tasks = std::string(NUMORA_BINARY) + " tasks --data-dir '" + data.string() +
                              "' --operation ADDITION --tier EASY --count 1 -n 1 --seed 1 >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(tasks.c_str())), 0);

    // The player's data is private: the folders 0700, every file 0600.
    ASSERT_EQ(first.Ask({{"cmd", "pause"}})["ok"], true);
    EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(data)) {
        files.push_back(entry.path().filename().string());
        EXPECT_EQ(entry.status().permissions(), entry.is_directory() ? fs::perms::owner_all
                                                                     : fs::perms::owner_read | fs::perms::owner_write)
            << files.back();
    }
    EXPECT_NE(std::find(files.begin(), files.end(), "prefs.db"), files.end());
    EXPECT_EQ(first.Ask({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(first.Wait(), 0);

    // The lock goes with its process: a later copy starts.
    const std::string later = std::string(NUMORA_BINARY) + " drive --data-dir '" + data.string() + "' </dev/null >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(later.c_str())), 0);
}

TEST_F(DataFolderTest, AnExistingDataFolderOpenToOthersIsMadePrivateAndTheGameSaysSo)
{
    fs::create_directories(data);
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                              | fs::perms::others_exec);
    const std::string run = std::string(NUMORA_BINARY) + " drive --data-dir '" + data.string() + "' </dev/null >/dev/null 2>'"
                            + errors.string() + "'";
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 0);
    EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
    EXPECT_EQ(Count(ReadAll(errors), "was open to other users (0755); only you can read it now"), 1) << ReadAll(errors);
    // Once private, nothing more is said.
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 0);
    EXPECT_EQ(Count(ReadAll(errors), "open to other users"), 0) << ReadAll(errors);
}

TEST_F(DataFolderTest, ARefusedSaveIsReportedOnceAndPlayGoesOnUntilASaveSucceeds)
{
    Driver driver(data, errors);
    ASSERT_EQ(driver.Ask({{"cmd", "frames"}, {"n", 30}})["ok"], true);
    // Something takes the store's place: every save point now fails.
    fs::remove(data / "prefs.db");
    fs::create_directories(data / "prefs.db" / "in-the-way");
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(driver.Ask({{"cmd", "pause"}})["ok"], true);
        ASSERT_EQ(driver.Ask({{"cmd", "resume"}})["ok"], true);
        ASSERT_EQ(driver.Ask({{"cmd", "frames"}, {"n", 10}})["ok"], true) << "the game goes on";
    }
    const json notices = driver.Ask({{"cmd", "notices"}});
    ASSERT_EQ(notices["notices"].size(), 1u) << notices;
    EXPECT_EQ(notices["notices"][0]["kind"], "save-failed");
    EXPECT_EQ(Count(ReadAll(errors), "Could not save preferences"), 1) << ReadAll(errors);

    fs::remove_all(data / "prefs.db");
    ASSERT_EQ(driver.Ask({{"cmd", "pause"}})["ok"], true);
    EXPECT_TRUE(RecordHasRunCount(data / "prefs.db", 1)) << "the next save point writes the record";
    EXPECT_EQ(driver.Ask({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(driver.Wait(), 0);
    EXPECT_EQ(Count(ReadAll(errors), "stopped after an error"), 0) << ReadAll(errors);
}

} // namespace
