// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/DriveSession.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <vector>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ProcessResult {
    int exitCode;
    std::string output;
};

// Runs the built game binary with _args, stdout and stderr together.
ProcessResult RunNumora(const std::string& _args, const std::string& _input = "/dev/null", const std::string& _env = "")
{
    const std::string command = _env + " " + std::string(NUMORA_BINARY) + " " + _args + " 2>&1 <" + _input;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "popen failed"};
    }
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace

TEST(CliTest, VersionAndHelp)
{
    const ProcessResult version = RunNumora("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("numora ") + NUMORA_VERSION + "\n");

    // The data folder's default is shown as the rule, never as the home folder of whoever
    // runs (or built) it.
    const ProcessResult help = RunNumora("--help", "/dev/null", "HOME=/home/numora-help-test XDG_DATA_HOME=/xdg-data-test");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* mention : {"--data-dir", "--seed", "--lang", "--safe-area", "--offline", "--no-history", "--renderer", "--server", "tasks", "drive", "stats",
                                "$XDG_DATA_HOME/numora", "NUMORA_ASSETS"}) {
        EXPECT_NE(help.output.find(mention), std::string::npos) << mention;
    }
    EXPECT_EQ(help.output.find("numora-help-test"), std::string::npos) << help.output;
    EXPECT_EQ(help.output.find("xdg-data-test"), std::string::npos) << help.output;

    // The game's --data-dir serves stats too, so its help names it.
    const ProcessResult statsHelp = RunNumora("stats --help");
    EXPECT_EQ(statsHelp.exitCode, 0);
    for (const char* mention : {"--data-dir", "--since", "--format"}) {
        EXPECT_NE(statsHelp.output.find(mention), std::string::npos) << mention << "\n" << statsHelp.output;
    }

    // Help for a command still works with the game's options around it.
    EXPECT_EQ(RunNumora("--seed 3 tasks --help").exitCode, 0);
    EXPECT_EQ(RunNumora("--lang ru --version").exitCode, 0);

    const ProcessResult driveHelp = RunNumora("drive --help");
    EXPECT_EQ(driveHelp.exitCode, 0);
    EXPECT_NE(driveHelp.output.find("/drive.md"), std::string::npos) << "drive --help names the installed manual";
    EXPECT_NE(driveHelp.output.find("/numora_drive.py"), std::string::npos) << "and the Python client";
    for (const auto& request : Numora::App::DriveSession::Requests()) {
        EXPECT_NE(driveHelp.output.find(std::string("\n  ") + request.name + " "), std::string::npos) << request.name;
    }
}

TEST(CliTest, TheManualPageCoversEveryOptionAndCommand)
{
    std::ifstream file(std::string(NUMORA_TEST_SOURCE_DIR) + "/app/numora.6");
    ASSERT_TRUE(file) << "app/numora.6 is missing";
    std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // In roff a minus in an option is written \-.
    std::string plain;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page.compare(i, 2, "\\-") == 0) {
            plain += '-';
            ++i;
        } else {
            plain += page[i];
        }
    }
    std::vector<std::string> mentions{"NUMORA_ASSETS", "XDG_DATA_HOME", "XDG_STATE_HOME", "prefs.db", "analytics.jsonl"};
    for (const char* command : {"--help", "tasks --help"}) {
        const std::string help = RunNumora(command).output;
        // Every long option the program offers: "--name" up to the first character that
        // cannot be part of a name.
        for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
            std::size_t end = at + 2;
            while (end < help.size() && (std::isalnum(static_cast<unsigned char>(help[end])) || help[end] == '-')) {
                ++end;
            }
            if (end > at + 2) {
                mentions.push_back(help.substr(at, end - at));
            }
        }
    }
    ASSERT_GT(mentions.size(), 10u) << "the help texts list no options";
    EXPECT_NE(plain.find(std::string("\"numora ") + NUMORA_VERSION + "\""), std::string::npos)
        << "the page's title line names another version than " << NUMORA_VERSION;
    for (const std::string& mention : mentions) {
        EXPECT_NE(plain.find(mention), std::string::npos) << mention << " is not in the manual page";
    }
}

TEST(CliTest, BadOptionsAndValuesExitWithTwoAndSayWhy)
{
    struct Case {
        const char* args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--no-such-option", "--no-such-option"},
        {"--seed banana", "--seed"},
        {"--seed -1", "--seed"},
        {"--seed 99999999999999999999999", "--seed"},
        {"--seed 12x", "--seed"},
        {"--data-dir ''", "--data-dir"},
        {"--lang de", "en,ru"},
        {"--safe-area 1,2,3", "--safe-area"},
        {"--renderer vulkan", "--renderer"},
        {"--safe-area 0,0,-5,10", "--safe-area"},
        {"--scene nowhere", "nowhere"},
        {"stats --format xml", "table,json,csv"},
        {"stats --since 2026-02-30", "YYYY-MM-DD"},
        {"stats --since yesterday", "YYYY-MM-DD"},
        {"--server ftp://example", "http://host:port"},
        // An unknown option is named, not a required one the parse never reached.
        {"tasks --bogus", "--bogus"},
        {"tasks --operation ADDITION --tier EASY --count 1 --bogus", "--bogus"},
        {"tasks --operation ADDITION --count 1", "--tier is required"},
        {"stats --bogus", "--bogus"},
        // --help and --version do not hide the rest of a wrong line.
        {"--version extra", "extra"},
        {"--help --bogus", "--bogus"},
        {"tasks --help --bogus", "--bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProcessResult run = RunNumora(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
}

TEST(CliTest, AGameStoppedByAnErrorSaysWhy)
{
    // An assets folder whose string table is broken makes the start-up fail; the player
    // learns why.
    const auto dir = std::filesystem::temp_directory_path() / ("numora-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "assets/Groundwork/Localization");
    std::ofstream(dir / "assets/Groundwork/Localization/EN.json") << "[{\"key\": ";
    const ProcessResult run = RunNumora("drive --data-dir " + (dir / "data").string(), "/dev/null",
                                        "NUMORA_ASSETS=" + (dir / "assets").string());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 1) << "a game stopped by an error is no clean run, though its input ended normally";
    EXPECT_NE(run.output.find("numora: stopped after an error: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("parse error"), std::string::npos) << run.output;
}

TEST(CliTest, AMissingAssetsFolderNamesWhereItLookedAndExitsOne)
{
    const auto dataDir = std::filesystem::temp_directory_path() / ("numora-cli-assets-" + std::to_string(getpid()));
    // The window checks before it opens, so this needs no display.
    for (const char* mode : {"drive", "--lang en"}) {
        SCOPED_TRACE(mode);
        const ProcessResult run = RunNumora(std::string(mode) + " --data-dir " + dataDir.string(), "/dev/null",
                                            "NUMORA_ASSETS=/nonexistent-numora-assets");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("cannot find the game's assets"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("looked in: /nonexistent-numora-assets."), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(dataDir);
}

TEST(CliTest, WithoutADisplayTheWindowExitsWithOneAndSaysWhy)
{
    const auto dataDir = std::filesystem::temp_directory_path() / ("numora-nodisplay-" + std::to_string(getpid()));
    const ProcessResult result =
        RunNumora("--data-dir " + dataDir.string(), "/dev/null", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    std::filesystem::remove_all(dataDir);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("no display"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("numora drive"), std::string::npos) << result.output;
}
