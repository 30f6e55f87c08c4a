// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps what it writes: the data folder (record, scores) and the state
// folder (the analytics log), chosen by the XDG variables or --data-dir.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Plays short games with the real binary in a scratch home folder and then checks on disk which
// files ended up where. Play builds the shell command from a case's variables and options and
// feeds it the input file that SetUp wrote; Read fetches a file's text. The first test clears the
// folders before each case, while the second plays twice over the same folders, because it is
// about what the second run does with the first one's result.
class DataFoldersTest : public ::testing::Test {
protected:
    // The process id separates test programs running at the same time.
    fs::path root = fs::temp_directory_path() / ("numora-folders-" + std::to_string(getpid()));

    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(root / "home");
        // The whole session: one step of one second, after which the input ends and so does the
        // game. Play reads this file by its relative name, so it must lie directly in root.
        std::ofstream(root / "input") << "{\"cmd\":\"advance\",\"seconds\":1}\n";
    }
    void TearDown() override { fs::remove_all(root); }

    // A short headless game; _env and _args as the shell takes them. Runs in root, so a
    // relative path there would show up below it.
    int Play(const std::string& _env, const std::string& _args = "")
    {
        // The tester's own XDG variables are removed first, and _env comes later in the command so
        // that a case can set them again. _env and _args are not quoted, so a path with a space in
        // them would fall apart.
        const std::string command = "cd '" + root.string() + "' && env -u XDG_DATA_HOME -u XDG_STATE_HOME HOME='" +
                                    (root / "home").string() + "' " + _env + " " + NUMORA_BINARY + " drive --seed 1 " +
                                    _args + " <input >/dev/null 2>&1";
        // This is a wait status and not an exit code, so compare it with 0 only.
        return std::system(command.c_str());
    }

    static std::string Read(const fs::path& _file)
    {
        // A missing file reads as an empty string, which the callers' checks on the content then
        // reject.
        std::ifstream in(_file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

} // namespace

TEST_F(DataFoldersTest, TheRecordAndTheAnalyticsLogGoWhereTheVariablesSay)
{
    struct Case {
        const char* name;
        std::string env;
        std::string args;
        std::string dataDir;  // below root
        std::string stateDir; // below root
        std::vector<std::string> absent; // below root
    };
    // The absent folders are what a wrong choice would create: relative XDG values would appear as
    // data and state below root, where Play runs. In the last row the XDG variables are set as
    // well, to show that --data-dir wins over them.
    const Case cases[] = {
        {"defaults below the home folder", "", "", "home/.local/share/numora", "home/.local/state/numora", {}},
        {"absolute XDG folders", "XDG_DATA_HOME=" + (root / "data").string() + " XDG_STATE_HOME=" + (root / "state").string(),
         "", "data/numora", "state/numora", {"home/.local"}},
        {"relative XDG folders are ignored", "XDG_DATA_HOME=data XDG_STATE_HOME=state", "", "home/.local/share/numora",
         "home/.local/state/numora", {"data", "state"}},
        {"--data-dir keeps everything together",
         "XDG_DATA_HOME=" + (root / "data").string() + " XDG_STATE_HOME=" + (root / "state").string(),
         "--data-dir " + (root / "mine").string(), "mine", "mine", {"data", "state", "home/.local"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the folders a game may write to are cleared. Removing root itself would take the
        // input file along, and Play would fail.
        fs::remove_all(root / "home");
        fs::remove_all(root / "data");
        fs::remove_all(root / "state");
        fs::remove_all(root / "mine");
        fs::create_directories(root / "home");
        ASSERT_EQ(Play(c.env, c.args), 0);
        EXPECT_TRUE(fs::is_regular_file(root / c.dataDir / "prefs.db"));
        EXPECT_TRUE(fs::is_regular_file(root / c.dataDir / "services.db"));
        EXPECT_TRUE(fs::is_regular_file(root / c.stateDir / "analytics.jsonl"));
        // With --data-dir both folders are the same, and there the log is expected.
        if (c.dataDir != c.stateDir) {
            EXPECT_FALSE(fs::exists(root / c.dataDir / "analytics.jsonl"));
        }
        EXPECT_FALSE(fs::exists(root / c.dataDir / "userfiles")) << "nothing was written there";
        for (const auto& dir : c.absent) {
            EXPECT_FALSE(fs::exists(root / dir)) << dir;
        }
    }
}

TEST_F(DataFoldersTest, AnOldAnalyticsLogMovesToTheStateFolderOnce)
{
    const std::string env = "XDG_DATA_HOME=" + (root / "data").string() + " XDG_STATE_HOME=" + (root / "state").string();
    const std::string oldLine = "{\"time\":\"2026-01-01T00:00:00Z\",\"event\":\"FROM_BEFORE\",\"params\":{}}\n";
    // Puts a log into the data folder, as if left by an earlier game, before the first run.
    fs::create_directories(root / "data/numora");
    std::ofstream(root / "data/numora/analytics.jsonl") << oldLine;

    ASSERT_EQ(Play(env), 0);
    EXPECT_FALSE(fs::exists(root / "data/numora/analytics.jsonl"));
    const std::string moved = Read(root / "state/numora/analytics.jsonl");
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(moved.rfind(oldLine, 0), 0u) << "the old lines come first, then this run's";
    // Longer than the old line alone, so this run's own events were added after it.
    EXPECT_GT(moved.size(), oldLine.size());

    ASSERT_EQ(Play(env), 0);
    const std::string again = Read(root / "state/numora/analytics.jsonl");
    // A second copy would make the first and the last position differ.
    EXPECT_EQ(again.find("FROM_BEFORE"), again.rfind("FROM_BEFORE")) << "moved once, not copied again";
}
