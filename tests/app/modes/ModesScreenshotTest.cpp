// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeGame.h"
#include "../quiz/QuizGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Numora::App::Testing {
namespace {

// Plays both modes headless and writes their screenshots under screenshots/ in the
// test's working folder, in both themes: Practice with its settings open and after a
// wrong answer, Marathon running and its result popup after the 48th answer.
class ModesScreenshotTest : public ::testing::TestWithParam<const char*> {
protected:
    bool IsDark() const { return std::string(GetParam()) == "dark"; }
    std::string Name(const std::string& _what) const { return _what + "-" + GetParam(); }
    // Written, and showing the theme's page at its corner, or a popup's darker shade over it.
    void ExpectWritten(const std::string& _name, bool _shaded = false) const
    {
        const std::filesystem::path file = ScreenshotsFolder() / (_name + ".png");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << "a real picture, not an empty frame";
        const Engine::Color corner = ScreenshotPixel(file, 2, 2);
        const Engine::Color page = PageColor(IsDark());
        if (_shaded) {
            EXPECT_LT(corner.r + corner.g + corner.b, page.r + page.g + page.b) << file;
        } else {
            EXPECT_TRUE(NearColor(corner, page)) << file;
        }
    }
};

TEST_P(ModesScreenshotTest, Practice)
{
    ModeGame game(ModeGame::PRACTICE, 2024, GetParam());
    game.AnswerRight();
    game.TapHandler("SettingsUIE.OnSettingsPressed");
    game.Advance(0.5);
    game.TapHandler("SettingsUIE.OnTierPressed");
    game.TapHandler("SettingsUIE.OnExprCountPressed");
    game.Advance(1.0);
    game.Screenshot(Name("practice-settings"));
    ExpectWritten(Name("practice-settings"));

    game.AnswerWrong();
    game.Advance(0.12);
    game.Screenshot(Name("practice-wrong"));
    ExpectWritten(Name("practice-wrong"));
    EXPECT_EQ(game.Scores(), -30);
}

TEST_P(ModesScreenshotTest, Marathon)
{
    ModeGame game(ModeGame::MARATHON, 2024, GetParam());
    for (int task = 1; task <= 6; ++task) {
        game.AnswerRight();
        game.Advance(0.4);
    }
    game.Advance(1.0);
    game.Screenshot(Name("marathon"));
    ExpectWritten(Name("marathon"));

    for (int task = 7; task <= 48; ++task) {
        game.AnswerRight();
    }
    game.Advance(0.5);
    ASSERT_TRUE(game.IsActive("resultPopup"));
    game.Screenshot(Name("marathon-result"));
    ExpectWritten(Name("marathon-result"), true);
}

INSTANTIATE_TEST_SUITE_P(Themes, ModesScreenshotTest, ::testing::Values("dark", "light"));

} // namespace
} // namespace Numora::App::Testing
