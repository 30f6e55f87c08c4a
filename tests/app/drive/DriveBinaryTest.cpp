// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/OffscreenRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using nlohmann::json;

namespace {

struct DriveRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// `numora drive` on the gallery with a whole script on stdin, as a pipeline would run it.
class DriveBinaryTest : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("numora-drive-bin-" + std::to_string(getpid()) + "-" +
                                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // _scene: the scene option, empty for the game's own first scene.
    DriveRun Drive(const std::vector<std::string>& _script, const std::string& _scene = "--scene gallery")
    {
        const auto scriptFile = folder / "script.jsonl";
        {
            std::ofstream out(scriptFile, std::ios::binary);
            for (const auto& line : _script) {
                out << line << '\n';
            }
        }
        const std::string command = std::string(NUMORA_BINARY) + " drive " + _scene + " --seed 7 --data-dir '" +
                                    (folder / "data").string() + "' < '" + scriptFile.string() + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        DriveRun run;
        if (pipe == nullptr) {
            return run;
        }
        std::string current;
        std::array<char, 65536> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            current += buffer.data();
            if (!current.empty() && current.back() == '\n') {
                current.pop_back();
                run.lines.push_back(current);
                current.clear();
            }
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
};

} // namespace

TEST_F(DriveBinaryTest, EveryLineGetsOneAnswerAndTheEndOfInputQuitsCleanly)
{
    const auto shot = folder / "shots" / "popup.png";
    const std::vector<std::string> script{
        R"({"cmd":"frames","n":10})",
        "this is not json",
        "{\"cmd\":\"tree\",\"x\":\"\xff\xfe\"}",
        R"({"cmd":"warp"})",
        R"({"cmd":"tap","handler":"GalleryController.OnPopupPressed"})",
        R"({"cmd":"advance","seconds":0.25})",
        R"({"cmd":"tap","path":"Gallery/Canvas/ThemeSwitch"})",
        R"({"cmd":"screenshot","file":")" + shot.string() + R"("})",
        R"({"cmd":"opened"})",
        R"({"cmd":"pause"})",
        R"({"cmd":"resume"})",
        R"({"cmd":"key","key":"back"})",
    };
    const DriveRun run = Drive(script);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), script.size());
    std::vector<bool> ok;
    for (const auto& line : run.lines) {
        const json answer = json::parse(line);
        ok.push_back(answer.at("ok").get<bool>());
        if (!answer["ok"].get<bool>()) {
            EXPECT_TRUE(answer.at("error").is_string()) << line;
        }
    }
    EXPECT_EQ(ok, (std::vector<bool>{true, false, false, false, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(json::parse(run.lines[4])["hit"], "Gallery/Canvas/ButtonsCard/PopupButton");
    EXPECT_EQ(json::parse(run.lines[6])["hit"], "Gallery/Canvas/Popup/Shade") << "the popup's shade swallows the press";
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    // The popup's shade over the dark page: darker than the page's 0x15171D.
    EXPECT_LT((Engine::OffscreenRenderer::PngPixelAt(shot, 2, 2) >> 24) & 0xFFu, 0x15u);
}

TEST_F(DriveBinaryTest, AScreenshotThatCannotBeWrittenIsAnErrorAndLeavesNoFile)
{
    std::filesystem::create_directories(folder / "shots" / "taken");
    const DriveRun run = Drive({
        R"({"cmd":"screenshot","file":"/dev/full"})",
        R"({"cmd":"screenshot","file":")" + (folder / "shots" / "taken").string() + R"("})",
        R"({"cmd":"screenshot","file":")" + (folder / "shots").string() + R"(/a\u0000b.png"})",
        R"({"cmd":"screenshot","file":")" + (folder / "shots" / "good.png").string() + R"("})",
    });
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(json::parse(run.lines[i])["ok"], false) << run.lines[i];
    }
    EXPECT_EQ(json::parse(run.lines[3])["ok"], true) << run.lines[3];
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "shots")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"good.png", "taken"}));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(DriveBinaryTest, ALineOverTheCapIsRefusedAndTheNextOneAnswered)
{
    const std::string justUnder = R"({"cmd":"frames","n":1,"pad":")" + std::string((1u << 20) - 32, 'x') + R"("})";
    ASSERT_LE(justUnder.size(), 1u << 20);
    const DriveRun run = Drive({
        std::string(3u << 20, '{'),
        justUnder,
        R"({"cmd":"frames","n":2})",
    });
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    const json refused = json::parse(run.lines[0]);
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("at most 1048576 bytes"), std::string::npos) << run.lines[0];
    EXPECT_EQ(json::parse(run.lines[1])["ok"], true) << run.lines[1].substr(0, 200);
    EXPECT_EQ(json::parse(run.lines[2])["frames"], 2);
}

TEST_F(DriveBinaryTest, QuitAnswersAndEndsTheRunWhateverFollows)
{
    const DriveRun run = Drive({R"({"cmd":"frames","n":2})", R"({"cmd":"quit"})", R"({"cmd":"tree"})"});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(json::parse(run.lines[1]), json::parse(R"({"ok":true})"));
}

TEST_F(DriveBinaryTest, AfterTheGameQuitsItselfEveryLineIsAnsweredUntilTheInputEnds)
{
    // The back key in the menu quits the game; the client's later lines still get answers.
    const DriveRun run = Drive({R"({"cmd":"advance","seconds":3})", R"({"cmd":"key","key":"back"})",
                                R"({"cmd":"tree"})", "not json", R"({"cmd":"quit"})", R"({"cmd":"hello"})"},
                               "");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 7u);
    EXPECT_EQ(json::parse(run.lines[1])["ok"], true);
    EXPECT_EQ(run.lines[2], R"({"event":"quit"})");
    const json quit = json::parse(R"({"ok":false,"error":"the application has quit"})");
    for (std::size_t i = 3; i < run.lines.size(); ++i) {
        EXPECT_EQ(json::parse(run.lines[i]), quit) << i;
    }
}
