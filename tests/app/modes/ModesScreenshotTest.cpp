// SPDX-License-Identifier: GPL-3.0-or-later
#include "../kit/ModeGame.h"

#include <gtest/gtest.h>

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
    Colors::ColorThemeType Theme() const { return IsDark() ? Colors::ColorThemeType::DARK : Colors::ColorThemeType::LIGHT; }
};

TEST_P(ModesScreenshotTest, Practice)
{
    ModeGame game(ModeGame::PRACTICE, 2024, Theme());
    game.AnswerRight();
    game.TapHandler("SettingsUIE.OnSettingsPressed");
    game.Advance(0.5);
    game.TapHandler("SettingsUIE.OnTierPressed");
    game.TapHandler("SettingsUIE.OnExprCountPressed");
    game.Advance(1.0);
    ExpectPageAtCorner(game.Screenshot(Name("practice-settings")), IsDark());

    game.AnswerWrong();
    game.Advance(0.12);
    ExpectPageAtCorner(game.Screenshot(Name("practice-wrong")), IsDark());
    EXPECT_EQ(game.Scores(), -30);
}

TEST_P(ModesScreenshotTest, Marathon)
{
    ModeGame game(ModeGame::MARATHON, 2024, Theme());
    for (int task = 1; task <= 6; ++task) {
        game.AnswerRight();
        game.Advance(0.4);
    }
    game.Advance(1.0);
    ExpectPageAtCorner(game.Screenshot(Name("marathon")), IsDark());

    for (int task = 7; task <= 48; ++task) {
        game.AnswerRight();
    }
    game.Advance(0.5);
    ASSERT_TRUE(game.IsActive("resultPopup"));
    ExpectPageAtCorner(game.Screenshot(Name("marathon-result")), IsDark(), true);
}

INSTANTIATE_TEST_SUITE_P(Themes, ModesScreenshotTest, ::testing::Values("dark", "light"));

} // namespace
} // namespace Numora::App::Testing
